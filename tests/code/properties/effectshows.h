#pragma once
//------------------------------------------------------------------------------
//  What the world tests ask of the visual effects the story starts.
//------------------------------------------------------------------------------
#include "vfx/server.h"

namespace worldtest
{
// a visual effect of the name shows now
inline bool EffectShows(const char* name)
{
    VFX::Server* vfx = VFX::Server::Instance();
    for (int i = 0; i < vfx->GetNumEffects(); i++)
    {
        if (vfx->GetEffectAt(i)->GetName() == name)
        {
            return true;
        }
    }
    return false;
}
}
