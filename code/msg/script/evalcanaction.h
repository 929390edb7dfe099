#pragma once
//------------------------------------------------------------------------------
//  Message::EvalCanAction: asks an entity to evaluate its can-action
//  conditions for the class of the carried action. The answers are AND-ed:
//  true only when at least one answer was given and every answer was true
//  (one property may give several). Nobody answering leaves it false.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "message/msg.h"
#include "story/action.h"

namespace Message
{
class EvalCanAction : public Msg
{
    FOUNDATION_DECLARE_CLASS(EvalCanAction);
    MESSAGE_DECLARE_ID;

public:
    // the action asked about; the message holds it
    void SetAction(Actions::Action* a) { this->action = a; }
    // null until set
    Actions::Action* GetAction() const { return this->action.get_unsafe(); }
    // one answer: the first counts alone, every later one is AND-ed in
    void SetResult(bool b)
    {
        this->result = b && (this->result || this->firstAnswer);
        this->firstAnswer = false;
    }
    bool GetResult() const { return this->result; }
    // true until the first answer
    bool GetFirstAnswer() const { return this->firstAnswer; }

private:
    Ptr<Actions::Action> action;
    bool result = false;
    bool firstAnswer = true;
};
}
FOUNDATION_REGISTER_CLASS(Message::EvalCanAction);
