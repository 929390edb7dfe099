/*
 * Class entry and id of the range question, which collects its own answers.
 */
#include "msg/item/isinrange.h"

FOUNDATION_IMPLEMENT_CLASS(Message::IsInRange, "Message::IsInRange", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::IsInRange);
