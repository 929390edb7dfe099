/*
 * Registers the velocity message; relVelocity starts at 1, since a plain float would otherwise be
 * indeterminate.
 */
#include "message/movesetvelocity.h"

FOUNDATION_IMPLEMENT_CLASS(Message::MoveSetVelocity, "Message::MoveSetVelocity", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::MoveSetVelocity);

namespace Message
{
MoveSetVelocity::MoveSetVelocity() :
    relVelocity(1.0f)
{
}
}
