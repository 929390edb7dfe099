/*
 * Passes the action's entity to the inventory manager to be examined.
 */
#include "actions/item/examineitem.h"

#include "kernel/zassert.h"
#include "managers/inventory/vekinventorymanager.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::ExamineItem, "Actions::ExamineItem", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::ExamineItem);

namespace Actions
{
//------------------------------------------------------------------------------
ExamineItem::ExamineItem()
{
}

ExamineItem::~ExamineItem()
{
}

//------------------------------------------------------------------------------
void ExamineItem::Execute()
{
    // There is no name to look up here, so the entity must have been set before the action runs.
    z_assert2(this->HasEntity(), "this->GetEntity()");
    Managers::VekInventoryManager::Instance()->ExamineObject(this->GetEntity());
}
}
