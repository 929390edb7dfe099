#pragma once
//------------------------------------------------------------------------------
//  Actions::HideInventoryItem: hides a carried item from the inventory bar; it stays carried
//  ("item", required). The action goes to the inventory manager, not to an
//  entity; the manager ignores a name it does not carry, and the request
//  while the game is paused.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/inventory/itemaction.h"

namespace Actions
{
class HideInventoryItem : public ItemAction
{
    FOUNDATION_DECLARE_CLASS(HideInventoryItem);
    MESSAGE_DECLARE_ID;

public:
    HideInventoryItem();
    ~HideInventoryItem() override;

    void Execute() override;

    // the item's "Name"; fatal while empty
    const zString& GetItemName() const;
    // not empty
    void SetItemName(const zString& s) { this->SetItem(s); }
};
}
FOUNDATION_REGISTER_CLASS(Actions::HideInventoryItem);
