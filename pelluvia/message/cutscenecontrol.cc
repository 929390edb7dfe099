/*
 * Defines the message with command 0, itself an operation, so an unset command still requests
 * something.
 */
#include "message/cutscenecontrol.h"

FOUNDATION_IMPLEMENT_CLASS(Message::CutsceneControl, "Message::CutsceneControl", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::CutsceneControl);

namespace Message
{
CutsceneControl::CutsceneControl() :
    command(0)
{
}
}
