#pragma once
//------------------------------------------------------------------------------
//  SetTalking: a dialog participant starts to speak; its animation property
//  enters the talk state and remembers the state it interrupted. Registered
//  under its bare name.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class SetTalking : public Msg
{
    FOUNDATION_DECLARE_CLASS(SetTalking);
    MESSAGE_DECLARE_ID;
};
}
FOUNDATION_REGISTER_CLASS(Message::SetTalking);
