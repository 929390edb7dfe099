#include "actions/inventory/removeitem.h"

#include "managers/entitymanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::RemoveItem, "Actions::RemoveItem", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::RemoveItem);

namespace Actions
{
//------------------------------------------------------------------------------
RemoveItem::RemoveItem()
{
}

RemoveItem::~RemoveItem()
{
}

//------------------------------------------------------------------------------
//  The lookup only checks that the item exists: the inventory manager finds
//  the carried one by its name.
//------------------------------------------------------------------------------
void RemoveItem::Execute()
{
    Managers::EntityManager::Instance()->GetEntityByName(this->item, true);
    Managers::VekInventoryManager::Instance()->HandleMessage(this);
    UI::Console::Instance()->Printf("RemoveItem id=%s", this->item.Get());
}
}
