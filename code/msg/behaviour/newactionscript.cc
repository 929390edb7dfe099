/*
 * Defines the class and id; the header's FOUNDATION_REGISTER_CLASS line refers to this class.
 */
#include "msg/behaviour/newactionscript.h"

FOUNDATION_IMPLEMENT_CLASS(Message::NewActionScript, "Message::NewActionScript", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::NewActionScript);
