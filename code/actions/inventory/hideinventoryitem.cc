/*
 * Checks that an item name is set and passes the action itself to the inventory manager. No entity
 * is looked up, so the action's entity stays as it was.
 */
#include "actions/inventory/hideinventoryitem.h"

#include "kernel/zassert.h"
#include "managers/inventory/vekinventorymanager.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::HideInventoryItem, "Actions::HideInventoryItem", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::HideInventoryItem);

namespace Actions
{
//------------------------------------------------------------------------------
HideInventoryItem::HideInventoryItem()
{
}

HideInventoryItem::~HideInventoryItem()
{
}

//------------------------------------------------------------------------------
void HideInventoryItem::Execute()
{
    // Stops an action made in code without a name before the manager receives it.
    this->AssertValid();
    Managers::VekInventoryManager::Instance()->HandleMessage(this);
}

//------------------------------------------------------------------------------
const zString& HideInventoryItem::GetItemName() const
{
    // Checked again here because the getter can be called without Execute having run.
    z_assert(this->item.IsValid());
    return this->item;
}
}
