/*
 * Defines the class and id of the stop message, which carries no data.
 */
#include "message/animstop.h"

FOUNDATION_IMPLEMENT_CLASS(Message::AnimStop, "Message::AnimStop", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::AnimStop);
