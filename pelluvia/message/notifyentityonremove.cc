/*
 * Supplies the class entry and the Id that CheckId compares by address.
 */
#include "message/notifyentityonremove.h"

FOUNDATION_IMPLEMENT_CLASS(Message::NotifyEntityOnRemove, "Message::NotifyEntityOnRemove", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::NotifyEntityOnRemove);
