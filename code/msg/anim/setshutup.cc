/*
 * Defines the class and id; the class name string omits the "Message::" of the C++ type.
 */
#include "msg/anim/setshutup.h"

FOUNDATION_IMPLEMENT_CLASS(Message::SetShutUp, "SetShutUp", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::SetShutUp);
