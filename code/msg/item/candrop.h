#pragma once
//------------------------------------------------------------------------------
//  Message::CanDrop: asks a carried item whether the player may put it down
//  here. The answers of every property (one property may answer several
//  times) are AND-combined: the result is true only when at least one answer
//  was given and every answer was true; nobody answering leaves it false.
//  firstAnswer (also read as noAnswerYet) is true until the first answer.
//------------------------------------------------------------------------------
#include "msg/item/andanswer.h"

namespace Message
{
class CanDrop : public Msg, public AndAnswer
{
    FOUNDATION_DECLARE_CLASS(CanDrop);
    MESSAGE_DECLARE_ID;
};
}
FOUNDATION_REGISTER_CLASS(Message::CanDrop);
