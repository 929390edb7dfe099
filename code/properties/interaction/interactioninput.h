#pragma once
//------------------------------------------------------------------------------
//  What the interaction properties do with the input once a click has been
//  acted on.
//------------------------------------------------------------------------------
#include "input2/inputserver.h"

namespace Properties::InteractionInput
{
// forgets the buttons and keys held, so the click that was acted on does not act again in the
// next frame; nothing where no input server runs
inline void Reset()
{
    if (Input2::InputServer::HasInstance())
    {
        Input2::InputServer::Instance()->Reset();
    }
}
}
