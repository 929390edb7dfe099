/*
 * Defines the message's class and Id, separate from SetTransform's, so CheckId tells them apart.
 */
#include "message/updatetransform.h"

FOUNDATION_IMPLEMENT_CLASS(Message::UpdateTransform, "Message::UpdateTransform", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::UpdateTransform);

namespace Message
{
UpdateTransform::UpdateTransform()
{
}
}
