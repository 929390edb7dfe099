/*
 * Defines the class and id; the accessors are inline in the header.
 */
#include "msg/behaviour/getbehaviourinfo.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GetBehaviourInfo, "Message::GetBehaviourInfo", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GetBehaviourInfo);
