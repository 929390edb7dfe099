/*
 * Defines the class and id; askers can test HasCurrent before the asserting GetCurrent.
 */
#include "msg/behaviour/getcurrentanimstateof.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GetCurrentAnimStateOf, "Message::GetCurrentAnimStateOf", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GetCurrentAnimStateOf);
