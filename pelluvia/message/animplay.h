#pragma once
//------------------------------------------------------------------------------
//  Message::AnimPlay: starts the entity's path animation.
//
//  Sent by the cut-scene camera property. Handled by the path animation property.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class AnimPlay : public Msg
{
    FOUNDATION_DECLARE_CLASS(AnimPlay);
    MESSAGE_DECLARE_ID;
};
}
