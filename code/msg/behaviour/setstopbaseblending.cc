/*
 * Class entry and id of the field-less counterpart to SetStartBaseBlending; the id tells them
 * apart.
 */
#include "msg/behaviour/setstopbaseblending.h"

FOUNDATION_IMPLEMENT_CLASS(Message::SetStopBaseBlending, "SetStopBaseBlending", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::SetStopBaseBlending);
