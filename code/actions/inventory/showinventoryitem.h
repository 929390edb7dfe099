#pragma once
//------------------------------------------------------------------------------
//  Actions::ShowInventoryItem: shows a carried item in the inventory bar again
//  ("item", required). The action goes to the inventory manager, not to an
//  entity; the manager ignores a name it does not carry, and the request
//  while the game is paused.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/inventory/itemaction.h"

namespace Actions
{
class ShowInventoryItem : public ItemAction
{
    FOUNDATION_DECLARE_CLASS(ShowInventoryItem);
    MESSAGE_DECLARE_ID;

public:
    ShowInventoryItem();
    ~ShowInventoryItem() override;

    void Execute() override;

    // the item's "Name"; fatal while empty
    const zString& GetItemName() const;
};
}
FOUNDATION_REGISTER_CLASS(Actions::ShowInventoryItem);
