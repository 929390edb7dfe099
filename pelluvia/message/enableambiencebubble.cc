/*
 * Defines the message, which asks to switch the bubble off unless the sender sets enabled.
 */
#include "message/enableambiencebubble.h"

FOUNDATION_IMPLEMENT_CLASS(Message::EnableAmbienceBubble, "Message::EnableAmbienceBubble", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::EnableAmbienceBubble);

namespace Message
{
EnableAmbienceBubble::EnableAmbienceBubble() :
    enabled(false)
{
}
}
