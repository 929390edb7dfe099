/*
 * Defines the message's class and Id; the state name stays empty until it is set.
 */
#include "message/switchactivestate.h"

FOUNDATION_IMPLEMENT_CLASS(Message::SwitchActiveState, "Message::SwitchActiveState", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::SwitchActiveState);

namespace Message
{
SwitchActiveState::SwitchActiveState()
{
}
}
