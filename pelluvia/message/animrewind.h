#pragma once
//------------------------------------------------------------------------------
//  Message::AnimRewind: rewinds the path animation to its start.
//
//  Sent by the cut-scene camera property. Handled by the path animation property.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class AnimRewind : public Msg
{
    FOUNDATION_DECLARE_CLASS(AnimRewind);
    MESSAGE_DECLARE_ID;
};
}
