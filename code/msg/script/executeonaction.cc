/*
 * Class entry and id of a command that carries an action and collects no answer.
 */
#include "msg/script/executeonaction.h"

FOUNDATION_IMPLEMENT_CLASS(Message::ExecuteOnAction, "Message::ExecuteOnAction", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::ExecuteOnAction);
