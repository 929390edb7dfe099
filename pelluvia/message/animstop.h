#pragma once
//------------------------------------------------------------------------------
//  Message::AnimStop: stops the path animation.
//
//  Sent by the cut-scene camera property. Handled by the path animation property.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class AnimStop : public Msg
{
    FOUNDATION_DECLARE_CLASS(AnimStop);
    MESSAGE_DECLARE_ID;
};
}
