/*
 * Defines the class and id of a query whose count stays 0 until SetCount.
 */
#include "msg/behaviour/getanimscriptdata.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GetAnimScriptData, "Message::GetAnimScriptData", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GetAnimScriptData);
