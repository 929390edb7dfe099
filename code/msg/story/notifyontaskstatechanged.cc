/*
 * Defines the task notice's class entry and id; the constructor nulls the raw task pointer, so
 * GetTask is defined before SetTask.
 */
#include "msg/story/notifyontaskstatechanged.h"

FOUNDATION_IMPLEMENT_CLASS(Message::NotifyOnTaskStateChanged, "Message::NotifyOnTaskStateChanged", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::NotifyOnTaskStateChanged);

namespace Message
{
//------------------------------------------------------------------------------
NotifyOnTaskStateChanged::NotifyOnTaskStateChanged() :
    task(0)
{
}
}
