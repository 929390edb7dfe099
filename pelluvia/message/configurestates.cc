/*
 * Defines the message's runtime class and id; the constructor presets no nodes.
 */
#include "message/configurestates.h"

FOUNDATION_IMPLEMENT_CLASS(Message::ConfigureStates, "Message::ConfigureStates", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::ConfigureStates);

namespace Message
{
ConfigureStates::ConfigureStates()
{
}
}
