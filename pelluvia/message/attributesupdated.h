#pragma once
//------------------------------------------------------------------------------
//  Message::AttributesUpdated: the entity's attributes were changed from outside; properties re-
//  read the attributes they mirror.
//
//  Nothing in the program sends it. Handled by the ambience bubble, light, animation set and camera
//  trigger properties and the game's marker property.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class AttributesUpdated : public Msg
{
    FOUNDATION_DECLARE_CLASS(AttributesUpdated);
    MESSAGE_DECLARE_ID;
};
}
