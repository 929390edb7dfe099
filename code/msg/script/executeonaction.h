#pragma once
//------------------------------------------------------------------------------
//  Message::ExecuteOnAction: has an entity run its on-action scripts for the
//  class of the carried action (the static ones, then those with charges).
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "message/msg.h"
#include "story/action.h"

namespace Message
{
class ExecuteOnAction : public Msg
{
    FOUNDATION_DECLARE_CLASS(ExecuteOnAction);
    MESSAGE_DECLARE_ID;

public:
    // the action performed; the message holds it
    void SetAction(Actions::Action* a) { this->action = a; }
    // null until set
    Actions::Action* GetAction() const { return this->action.get_unsafe(); }

private:
    Ptr<Actions::Action> action;
};
}
FOUNDATION_REGISTER_CLASS(Message::ExecuteOnAction);
