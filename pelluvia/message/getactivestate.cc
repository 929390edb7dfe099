/*
 * Defines the query; the constructor presets no state name, leaving that to the handler.
 */
#include "message/getactivestate.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GetActiveState, "Message::GetActiveState", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GetActiveState);

namespace Message
{
GetActiveState::GetActiveState()
{
}
}
