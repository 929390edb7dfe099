/*
 * Defines the message's class and id, and starts multiplyByMass at false, since a bool has no
 * default.
 */
#include "message/applyimpulseatpos.h"

FOUNDATION_IMPLEMENT_CLASS(Message::ApplyImpulseAtPos, "Message::ApplyImpulseAtPos", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::ApplyImpulseAtPos);

namespace Message
{
ApplyImpulseAtPos::ApplyImpulseAtPos() :
    multiplyByMass(false)
{
}
}
