/*
 * Turns the item name into the action's entity, then runs the inherited Execute with it.
 */
#include "actions/inventory/drop.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::Drop, "Actions::Drop", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::Drop);

namespace Actions
{
//------------------------------------------------------------------------------
Drop::Drop()
{
}

Drop::~Drop()
{
}

//------------------------------------------------------------------------------
void Drop::Execute()
{
    // Must come first, so that the inherited Execute already finds the entity set.
    this->FindItemEntity();
    ItemAction::Execute();
}
}
