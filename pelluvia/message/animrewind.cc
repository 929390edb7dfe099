/*
 * Defines the class and id of the rewind message, which carries no data.
 */
#include "message/animrewind.h"

FOUNDATION_IMPLEMENT_CLASS(Message::AnimRewind, "Message::AnimRewind", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::AnimRewind);
