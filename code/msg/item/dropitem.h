#pragma once
//------------------------------------------------------------------------------
//  Message::DropItem: asks the inventory manager to drop the item at a
//  position of the inventory bar. The index is a position in the bar's
//  visible list (hidden items take none), not an index into the inventory.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "message/msg.h"

namespace Message
{
class DropItem : public Msg
{
    FOUNDATION_DECLARE_CLASS(DropItem);
    MESSAGE_DECLARE_ID;

public:
    void SetItemIndex(int i) { this->itemIndex = i; }
    // fatal while unset or negative
    int GetItemIndex() const
    {
        z_assert(this->itemIndex >= 0);
        return this->itemIndex;
    }

private:
    int itemIndex = -1;
};
}
FOUNDATION_REGISTER_CLASS(Message::DropItem);
