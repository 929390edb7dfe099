/*
 * Class entry and id of the pick-up request, which carries a counted item.
 */
#include "msg/item/additem.h"

FOUNDATION_IMPLEMENT_CLASS(Message::AddItem, "Message::AddItem", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::AddItem);
