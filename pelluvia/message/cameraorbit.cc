/*
 * Defines the message's class and id; both rotations start at 0, so setting one leaves the other
 * neutral.
 */
#include "message/cameraorbit.h"

FOUNDATION_IMPLEMENT_CLASS(Message::CameraOrbit, "Message::CameraOrbit", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::CameraOrbit);

namespace Message
{
CameraOrbit::CameraOrbit() :
    horizontalRotation(0.0f),
    verticalRotation(0.0f)
{
}
}
