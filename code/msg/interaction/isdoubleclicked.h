#pragma once
//------------------------------------------------------------------------------
//  Message::IsDoubleClicked: the player double-clicked on an entity (left
//  button). Sent by the input manager to the entity, before the click that
//  the double click also makes.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class IsDoubleClicked : public Msg
{
    FOUNDATION_DECLARE_CLASS(IsDoubleClicked);
    MESSAGE_DECLARE_ID;
};
}
