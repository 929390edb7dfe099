/*
 * Class entry and id that let a receiver recognise the request to end footsteps.
 */
#include "msg/behaviour/stopstepsound.h"

FOUNDATION_IMPLEMENT_CLASS(Message::StopStepSound, "Message::StopStepSound", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::StopStepSound);
