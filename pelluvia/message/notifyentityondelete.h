#pragma once
//------------------------------------------------------------------------------
//  Message::NotifyEntityOnDelete: the entity is about to be deleted (sent before the delete is
//  queued). Data may create it by name.
//
//  Sent by the entity manager. No framework class handles it.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class NotifyEntityOnDelete : public Msg
{
    FOUNDATION_DECLARE_CLASS(NotifyEntityOnDelete);
    MESSAGE_DECLARE_ID;
};
}

// data names this message
FOUNDATION_REGISTER_CLASS(Message::NotifyEntityOnDelete);
