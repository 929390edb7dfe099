/*
 * Class entry and id of a message without fields: its arrival alone is the request.
 */
#include "msg/behaviour/setstartbaseblending.h"

FOUNDATION_IMPLEMENT_CLASS(Message::SetStartBaseBlending, "SetStartBaseBlending", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::SetStartBaseBlending);
