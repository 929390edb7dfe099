/*
 * Defines the class and id of a message without fields.
 */
#include "message/animplay.h"

FOUNDATION_IMPLEMENT_CLASS(Message::AnimPlay, "Message::AnimPlay", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::AnimPlay);
