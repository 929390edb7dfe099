/*
 * Class entry and id of the question whether a condition exists, not whether it holds.
 */
#include "msg/script/canaction.h"

FOUNDATION_IMPLEMENT_CLASS(Message::CanAction, "Message::CanAction", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::CanAction);
