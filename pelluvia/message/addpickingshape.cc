/*
 * Defines the message's class and id; its fields start from their types' own defaults.
 */
#include "message/addpickingshape.h"

FOUNDATION_IMPLEMENT_CLASS(Message::AddPickingShape, "Message::AddPickingShape", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::AddPickingShape);

namespace Message
{
AddPickingShape::AddPickingShape()
{
}
}
