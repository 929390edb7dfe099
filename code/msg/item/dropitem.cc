/*
 * Class entry and id of the drop request, which names its item by position.
 */
#include "msg/item/dropitem.h"

FOUNDATION_IMPLEMENT_CLASS(Message::DropItem, "Message::DropItem", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::DropItem);
