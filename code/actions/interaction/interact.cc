/*
 * Gathers interaction choices from whoever receives the action, for its sender to read back
 * through GetItems.
 */
#include "actions/interaction/interact.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::Interact, "Actions::Interact", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::Interact);

namespace Actions
{
//------------------------------------------------------------------------------
Interact::Interact()
{
}

Interact::~Interact()
{
}

//------------------------------------------------------------------------------
void Interact::AddInteractionItem(Managers::UserInteractionItem* item)
{
    z_assert(item);
    // Duplicates are not filtered: an item added twice is listed twice.
    this->items.Append(item);
}
}
