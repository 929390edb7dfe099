/*
 * Defines the click message's class entry and id; a new message counts as a left click until
 * SetLeftButton changes it.
 */
#include "msg/input/isclicked.h"

FOUNDATION_IMPLEMENT_CLASS(Message::IsClicked, "Message::IsClicked", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::IsClicked);

namespace Message
{
//------------------------------------------------------------------------------
IsClicked::IsClicked() :
    leftButton(true)
{
}
}
