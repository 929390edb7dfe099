/*
 * Defines the message's class and id; it doesn't say which attributes changed.
 */
#include "message/attributesupdated.h"

FOUNDATION_IMPLEMENT_CLASS(Message::AttributesUpdated, "Message::AttributesUpdated", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::AttributesUpdated);
