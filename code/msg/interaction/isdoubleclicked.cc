/*
 * Class entry and id that keep a double click distinct from Message::IsClicked.
 */
#include "msg/interaction/isdoubleclicked.h"

FOUNDATION_IMPLEMENT_CLASS(Message::IsDoubleClicked, "Message::IsDoubleClicked", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::IsDoubleClicked);
