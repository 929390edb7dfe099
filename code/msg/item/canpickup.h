#pragma once
//------------------------------------------------------------------------------
//  Message::CanPickUp: asks an item whether the player may take it now. The
//  item's properties answer by setting the result; nobody answering leaves
//  it false, so an item without an opinion stays where it is.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class CanPickUp : public Msg
{
    FOUNDATION_DECLARE_CLASS(CanPickUp);
    MESSAGE_DECLARE_ID;

public:
    void SetResult(bool b) { this->result = b; }
    bool GetResult() const { return this->result; }

private:
    bool result = false;
};
}
FOUNDATION_REGISTER_CLASS(Message::CanPickUp);
