#pragma once
//------------------------------------------------------------------------------
//  Actions::RemoveItem: takes an item out of the inventory for good (it was
//  used up). The live item of its "item" name must exist (none is fatal in
//  the entity manager); the action goes to the inventory manager, which
//  removes the carried item of that name; an item that is not carried
//  stays as it is. Prints "RemoveItem id=<item>" either way.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/inventory/itemaction.h"

namespace Actions
{
class RemoveItem : public ItemAction
{
    FOUNDATION_DECLARE_CLASS(RemoveItem);
    MESSAGE_DECLARE_ID;

public:
    RemoveItem();
    ~RemoveItem() override;

    void Execute() override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::RemoveItem);
