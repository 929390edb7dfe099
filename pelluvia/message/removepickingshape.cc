/*
 * Defines the message's class and Id; the shape name stays empty until a sender sets it.
 */
#include "message/removepickingshape.h"

FOUNDATION_IMPLEMENT_CLASS(Message::RemovePickingShape, "Message::RemovePickingShape", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::RemovePickingShape);

namespace Message
{
RemovePickingShape::RemovePickingShape()
{
}
}
