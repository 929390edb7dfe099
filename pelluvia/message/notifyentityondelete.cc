/*
 * Ties the class to its name and gives it its own Id.
 */
#include "message/notifyentityondelete.h"

FOUNDATION_IMPLEMENT_CLASS(Message::NotifyEntityOnDelete, "Message::NotifyEntityOnDelete", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::NotifyEntityOnDelete);
