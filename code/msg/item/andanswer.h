#pragma once
//------------------------------------------------------------------------------
//  Message::AndAnswer: the answer fields of a question whose answers are
//  AND-combined (Message::CanDrop, Message::CanPickUp; the script property's
//  questions take it as well). result starts false and firstAnswer true;
//  every answer sets result to its own value when result or firstAnswer is
//  true, else to false, and clears firstAnswer. So the result is true only
//  when at least one answer was given and all were true, in any order.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class AndAnswer
{
public:
    // one answer, combined with those before it
    void SetResult(bool b)
    {
        this->result = b && (this->result || this->firstAnswer);
        this->firstAnswer = false;
    }
    bool GetResult() const { return this->result; }
    // true until the first answer
    void SetFirstAnswer(bool b) { this->firstAnswer = b; }
    bool GetFirstAnswer() const { return this->firstAnswer; }
    bool GetNoAnswerYet() const { return this->firstAnswer; }

private:
    bool result = false;
    bool firstAnswer = true;
};
}
