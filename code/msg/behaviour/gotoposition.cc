/*
 * Defines the class and id; the walk's defaults, such as distance 0.5, sit in the header.
 */
#include "msg/behaviour/gotoposition.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GotoPosition, "Message::GotoPosition", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GotoPosition);
