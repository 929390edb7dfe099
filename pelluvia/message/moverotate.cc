/*
 * Registers the turn request; the angle is relative, so the default 0 keeps the facing.
 */
#include "message/moverotate.h"

FOUNDATION_IMPLEMENT_CLASS(Message::MoveRotate, "Message::MoveRotate", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::MoveRotate);

namespace Message
{
MoveRotate::MoveRotate() :
    angle(0.0f)
{
}
}
