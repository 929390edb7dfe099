#pragma once
//------------------------------------------------------------------------------
//  Message::ActionStop: stops the action an entity's action player runs.
//  No fields.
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
