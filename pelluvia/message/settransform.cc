/*
 * Defines the message's class and Id; the constructor leaves the matrix at its default.
 */
#include "message/settransform.h"

FOUNDATION_IMPLEMENT_CLASS(Message::SetTransform, "Message::SetTransform", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::SetTransform);

namespace Message
{
SetTransform::SetTransform()
{
}
}
