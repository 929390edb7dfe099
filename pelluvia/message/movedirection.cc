/*
 * Registers the direction move, preset to a unit vector along x, not camera-relative, at factor 1.
 */
#include "message/movedirection.h"

FOUNDATION_IMPLEMENT_CLASS(Message::MoveDirection, "Message::MoveDirection", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::MoveDirection);

namespace Message
{
MoveDirection::MoveDirection() :
    direction(vector3(1.0f, 0.0f, 0.0f)),
    camRelative(false),
    factor(1.0f)
{
}
}
