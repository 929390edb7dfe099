/*
 * Defines the message's class and id; an unset distance change is 0, meaning no step.
 */
#include "message/cameradistance.h"

FOUNDATION_IMPLEMENT_CLASS(Message::CameraDistance, "Message::CameraDistance", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::CameraDistance);

namespace Message
{
CameraDistance::CameraDistance() :
    relativeDistanceChange(0.0f)
{
}
}
