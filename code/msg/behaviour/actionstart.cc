/*
 * Defines the class and id; here the name string includes "Message::", unlike StartAnimation's.
 */
#include "msg/behaviour/actionstart.h"

FOUNDATION_IMPLEMENT_CLASS(Message::ActionStart, "Message::ActionStart", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::ActionStart);
