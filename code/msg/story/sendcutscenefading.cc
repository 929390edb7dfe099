/*
 * Class entry and id of the message that carries a shot's two fade times.
 */
#include "msg/story/sendcutscenefading.h"

FOUNDATION_IMPLEMENT_CLASS(Message::SendCutsceneFading, "Message::SendCutsceneFading", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::SendCutsceneFading);
