/*
 * Class entry and id of the question whether the conditions hold, unlike CanAction's.
 */
#include "msg/script/evalcanaction.h"

FOUNDATION_IMPLEMENT_CLASS(Message::EvalCanAction, "Message::EvalCanAction", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::EvalCanAction);
