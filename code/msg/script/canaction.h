#pragma once
//------------------------------------------------------------------------------
//  Message::CanAction: asks an entity whether it has a can-action condition
//  script for the class of the carried action. Every answering property may
//  only turn the answer on (OR): nobody answering leaves it false.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "message/msg.h"
#include "story/action.h"

namespace Message
{
class CanAction : public Msg
{
    FOUNDATION_DECLARE_CLASS(CanAction);
    MESSAGE_DECLARE_ID;

public:
    // the action asked about; the message holds it
    void SetAction(Actions::Action* a) { this->action = a; }
    // null until set
    Actions::Action* GetAction() const { return this->action.get_unsafe(); }
    // one property's answer: true turns the result on, false leaves it
    void SetResult(bool b) { this->result = this->result || b; }
    bool GetResult() const { return this->result; }

private:
    Ptr<Actions::Action> action;
    bool result = false;
};
}
FOUNDATION_REGISTER_CLASS(Message::CanAction);
