/*
 * Defines the class and id under "SetTalking", the unqualified string that by-name lookup must
 * use.
 */
#include "msg/anim/settalking.h"

FOUNDATION_IMPLEMENT_CLASS(Message::SetTalking, "SetTalking", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::SetTalking);
