/*
 * Defines the query with its answer preset to false, which stands if no handler replies.
 */
#include "message/containsstate.h"

FOUNDATION_IMPLEMENT_CLASS(Message::ContainsState, "Message::ContainsState", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::ContainsState);

namespace Message
{
ContainsState::ContainsState() :
    containsState(false)
{
}
}
