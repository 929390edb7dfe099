/*
 * Class entry and id of a question whose answer travels back inside the message.
 */
#include "msg/interaction/getlooktext.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GetLookText, "Message::GetLookText", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GetLookText);
