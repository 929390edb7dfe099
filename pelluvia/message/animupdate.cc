/*
 * Defines the message's class and id; the animation name starts out default-constructed.
 */
#include "message/animupdate.h"

FOUNDATION_IMPLEMENT_CLASS(Message::AnimUpdate, "Message::AnimUpdate", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::AnimUpdate);

namespace Message
{
AnimUpdate::AnimUpdate()
{
}
}
