/*
 * Defines the message's class and id; the ray starts out default-constructed.
 */
#include "message/beginpicking.h"

FOUNDATION_IMPLEMENT_CLASS(Message::BeginPicking, "Message::BeginPicking", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::BeginPicking);

namespace Message
{
BeginPicking::BeginPicking()
{
}
}
