#pragma once
//------------------------------------------------------------------------------
//  Message::AddItem: asks the inventory manager to put an item into the
//  inventory. The manager hands the item a pick-up; the item's portable
//  property decides whether it may be taken.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "kernel/zassert.h"
#include "message/msg.h"

namespace Message
{
class AddItem : public Msg
{
    FOUNDATION_DECLARE_CLASS(AddItem);
    MESSAGE_DECLARE_ID;

public:
    // held counted
    void SetItem(Game::Entity* e) { this->item = e; }
    // fatal while unset
    Game::Entity* GetItem() const
    {
        z_assert(this->item.isvalid());
        return this->item.get_unsafe();
    }

private:
    Ptr<Game::Entity> item;
};
}
FOUNDATION_REGISTER_CLASS(Message::AddItem);
