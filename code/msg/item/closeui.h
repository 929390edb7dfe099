#pragma once
//------------------------------------------------------------------------------
//  Message::CloseUI: asks the inventory manager to close the inventory bar.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class CloseUI : public Msg
{
    FOUNDATION_DECLARE_CLASS(CloseUI);
    MESSAGE_DECLARE_ID;
};
}
FOUNDATION_REGISTER_CLASS(Message::CloseUI);
