/*
 * Defines the message's runtime class and the static Id that identifies it.
 */
#include "message/movestop.h"

FOUNDATION_IMPLEMENT_CLASS(Message::MoveStop, "Message::MoveStop", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::MoveStop);
