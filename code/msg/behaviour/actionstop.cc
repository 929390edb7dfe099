/*
 * Defines the class and id; with no fields, the message's type alone carries the request.
 */
#include "msg/behaviour/actionstop.h"

FOUNDATION_IMPLEMENT_CLASS(Message::ActionStop, "Message::ActionStop", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::ActionStop);
