#pragma once
//------------------------------------------------------------------------------
//  Message::CanDrop: asks a carried item whether the player may put it down
//  here. The first property to answer sets the result and marks the answer
//  given, so that a later property does not overrule it; nobody answering
//  leaves it false. SetResult combines the answers of several properties:
//  the first decides, a later one can only veto (a false from any of them
//  makes the result false).
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class CanDrop : public Msg
{
    FOUNDATION_DECLARE_CLASS(CanDrop);
    MESSAGE_DECLARE_ID;

public:
    // the answer, and that it has been given
    void Answer(bool b)
    {
        this->result = b;
        this->firstAnswer = true;
    }
    // result = (result or no answer yet) and b; then an answer has been given
    void SetResult(bool b)
    {
        this->result = (this->result || !this->firstAnswer) && b;
        this->firstAnswer = true;
    }
    bool GetResult() const { return this->result; }
    void SetFirstAnswer(bool b) { this->firstAnswer = b; }
    // an answer has been given
    bool GetFirstAnswer() const { return this->firstAnswer; }

private:
    bool result = false;
    bool firstAnswer = false;
};
}
FOUNDATION_REGISTER_CLASS(Message::CanDrop);
