/*
 * Class entry and id of the field-less request to close the bar.
 */
#include "msg/item/closeui.h"

FOUNDATION_IMPLEMENT_CLASS(Message::CloseUI, "Message::CloseUI", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::CloseUI);
