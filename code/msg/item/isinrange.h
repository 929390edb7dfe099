#pragma once
//------------------------------------------------------------------------------
//  Message::IsInRange: asks an entity whether something is within its range.
//  The answers are AND-ed: true only when at least one answer was given and
//  every answer was true. No property of the game answers it yet, so sent
//  today it answers false; data and scripts can create it by name.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class IsInRange : public Msg
{
    FOUNDATION_DECLARE_CLASS(IsInRange);
    MESSAGE_DECLARE_ID;

public:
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
    bool result = false;
    bool firstAnswer = true;
};
}
FOUNDATION_REGISTER_CLASS(Message::IsInRange);
