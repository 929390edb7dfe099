#pragma once
//------------------------------------------------------------------------------
//  Message::NotifyEntityOnRemove: the entity is about to be removed from the level. Data may create
//  it by name.
//
//  Nothing in the program sends it. No framework class handles it.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class NotifyEntityOnRemove : public Msg
{
    FOUNDATION_DECLARE_CLASS(NotifyEntityOnRemove);
    MESSAGE_DECLARE_ID;
};
}

// data names this message
FOUNDATION_REGISTER_CLASS(Message::NotifyEntityOnRemove);
