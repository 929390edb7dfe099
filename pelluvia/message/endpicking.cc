/*
 * Defines a message that adds no data of its own; its id says everything.
 */
#include "message/endpicking.h"

FOUNDATION_IMPLEMENT_CLASS(Message::EndPicking, "Message::EndPicking", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::EndPicking);
