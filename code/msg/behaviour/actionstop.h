#pragma once
//------------------------------------------------------------------------------
//  Message::ActionStop: tells a being to stop: its action player finishes
//  and drops the running action and drops the pending one (the base action
//  stays).
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class ActionStop : public Msg
{
    FOUNDATION_DECLARE_CLASS(ActionStop);
    MESSAGE_DECLARE_ID;
};
}
FOUNDATION_REGISTER_CLASS(Message::ActionStop);
