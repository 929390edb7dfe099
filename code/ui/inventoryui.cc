/*
 * Keeps the counted link from an inventory bar to its manager, while opening, closing and the name
 * refresh are left to the derived bar.
 */
#include "ui/inventoryui.h"

#include "kernel/zassert.h"
#include "managers/inventory/vekinventorymanager.h"

FOUNDATION_IMPLEMENT_ABSTRACT_CLASS(UI::InventoryUI, "UI::InventoryUI", Foundation::RefCounted);

namespace UI
{
//------------------------------------------------------------------------------
InventoryUI::InventoryUI()
{
}

InventoryUI::~InventoryUI()
{
}

//------------------------------------------------------------------------------
void InventoryUI::SetInventoryManager(Managers::VekInventoryManager* p)
{
    z_assert(p);
    this->inventoryManager = p;
}

//------------------------------------------------------------------------------
void InventoryUI::ReleaseManager()
{
    // Gives up the bar's count on the manager, which may be the last one, so the manager must not
    // be reached through the bar afterwards.
    this->inventoryManager = nullptr;
}

//------------------------------------------------------------------------------
Managers::VekInventoryManager* InventoryUI::GetInventoryManager() const
{
    return this->inventoryManager.get_unsafe();
}
}
