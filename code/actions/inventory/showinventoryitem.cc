/*
 * Asks the inventory manager to show an item again. The action is itself the message, so it
 * carries the item name to the manager, which can read it through GetItemName.
 */
#include "actions/inventory/showinventoryitem.h"

#include "kernel/zassert.h"
#include "managers/inventory/vekinventorymanager.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::ShowInventoryItem, "Actions::ShowInventoryItem", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::ShowInventoryItem);

namespace Actions
{
//------------------------------------------------------------------------------
ShowInventoryItem::ShowInventoryItem()
{
}

ShowInventoryItem::~ShowInventoryItem()
{
}

//------------------------------------------------------------------------------
void ShowInventoryItem::Execute()
{
    this->AssertValid();
    Managers::VekInventoryManager::Instance()->HandleMessage(this);
}

//------------------------------------------------------------------------------
const zString& ShowInventoryItem::GetItemName() const
{
    // Checked here as well, for callers that ask for the name without going through Execute.
    z_assert(this->item.IsValid());
    return this->item;
}
}
