/*
 * Defines the class and id; the header has no FOUNDATION_REGISTER_CLASS line to match.
 */
#include "msg/behaviour/getactionplayerinfo.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GetActionPlayerInfo, "Message::GetActionPlayerInfo", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GetActionPlayerInfo);
