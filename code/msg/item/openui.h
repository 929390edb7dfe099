#pragma once
//------------------------------------------------------------------------------
//  Message::OpenUI: asks the inventory manager to open the inventory bar.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class OpenUI : public Msg
{
    FOUNDATION_DECLARE_CLASS(OpenUI);
    MESSAGE_DECLARE_ID;
};
}
FOUNDATION_REGISTER_CLASS(Message::OpenUI);
