#pragma once
//------------------------------------------------------------------------------
//  SetStopBaseBlending: a character stops blending its base animation while
//  an overlay clip moves it (a turn). Registered under its bare name.
//------------------------------------------------------------------------------
#include "message/msg.h"


namespace Message
{
class SetStopBaseBlending : public Msg
{
    FOUNDATION_DECLARE_CLASS(SetStopBaseBlending);
    MESSAGE_DECLARE_ID;
};
}
FOUNDATION_REGISTER_CLASS(Message::SetStopBaseBlending);
