#pragma once
//------------------------------------------------------------------------------
//  Message::CanPickUp: asks an item whether the player may take it now. The
//  answers are AND-combined as Message::CanDrop's: true only when somebody
//  answered and every answer was true, so an item without an opinion stays
//  where it is.
//------------------------------------------------------------------------------
#include "msg/item/andanswer.h"

namespace Message
{
class CanPickUp : public Msg, public AndAnswer
{
    FOUNDATION_DECLARE_CLASS(CanPickUp);
    MESSAGE_DECLARE_ID;
};
}
FOUNDATION_REGISTER_CLASS(Message::CanPickUp);
