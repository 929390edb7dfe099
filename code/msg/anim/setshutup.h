#pragma once
//------------------------------------------------------------------------------
//  SetShutUp: a dialog participant stops speaking (or the dialog closes); its
//  animation property enters the talk pause. Registered under its bare name.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class SetShutUp : public Msg
{
    FOUNDATION_DECLARE_CLASS(SetShutUp);
    MESSAGE_DECLARE_ID;
};
}
FOUNDATION_REGISTER_CLASS(Message::SetShutUp);
