/*
 * Class entry and id of Message::OnAction, derived directly from Message::Msg.
 */
#include "msg/script/onaction.h"

FOUNDATION_IMPLEMENT_CLASS(Message::OnAction, "Message::OnAction", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::OnAction);
