/*
 * Registers the follow request; distance has a usable default, while the target id 0 awaits the
 * sender.
 */
#include "message/movefollow.h"

FOUNDATION_IMPLEMENT_CLASS(Message::MoveFollow, "Message::MoveFollow", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::MoveFollow);

namespace Message
{
MoveFollow::MoveFollow() :
    targetEntityId(0),
    distance(1.0f)
{
}
}
