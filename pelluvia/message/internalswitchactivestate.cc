/*
 * Registers the state-switch notice; the constructor presets no state name, so the sender fills it
 * before sending.
 */
#include "message/internalswitchactivestate.h"

FOUNDATION_IMPLEMENT_CLASS(Message::InternalSwitchActiveState, "Message::InternalSwitchActiveState", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::InternalSwitchActiveState);

namespace Message
{
InternalSwitchActiveState::InternalSwitchActiveState()
{
}
}
