/*
 * Class entry and id of the field-less request that is CloseUI's opposite.
 */
#include "msg/item/openui.h"

FOUNDATION_IMPLEMENT_CLASS(Message::OpenUI, "Message::OpenUI", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::OpenUI);
