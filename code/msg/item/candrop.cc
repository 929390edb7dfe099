/*
 * Defines the drop question; Msg is its class parent, while AndAnswer only adds the answer fields.
 */
#include "msg/item/candrop.h"

FOUNDATION_IMPLEMENT_CLASS(Message::CanDrop, "Message::CanDrop", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::CanDrop);
