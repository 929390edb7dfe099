/*
 * Defines the pick-up question, with Msg as class parent and AndAnswer mixed in.
 */
#include "msg/item/canpickup.h"

FOUNDATION_IMPLEMENT_CLASS(Message::CanPickUp, "Message::CanPickUp", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::CanPickUp);
