#pragma once
//------------------------------------------------------------------------------
//  SetStartBaseBlending: a character blends its base animation in again at
//  the end of an overlay clip. Registered under its bare name.
//------------------------------------------------------------------------------
#include "message/msg.h"


namespace Message
{
class SetStartBaseBlending : public Msg
{
    FOUNDATION_DECLARE_CLASS(SetStartBaseBlending);
    MESSAGE_DECLARE_ID;
};
}
FOUNDATION_REGISTER_CLASS(Message::SetStartBaseBlending);
