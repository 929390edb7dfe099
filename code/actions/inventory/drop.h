#pragma once
//------------------------------------------------------------------------------
//  Actions::Drop: takes a carried item out into the world. It hands itself
//  to the live item of its "item" name (none is fatal in the entity
//  manager); the item's portable property places it at the player character
//  and takes it out of the inventory, and its graphics and physics
//  properties show it again, each only when the item may be put down.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/inventory/itemaction.h"

namespace Actions
{
class Drop : public ItemAction
{
    FOUNDATION_DECLARE_CLASS(Drop);
    MESSAGE_DECLARE_ID;

public:
    Drop();
    ~Drop() override;

    void Execute() override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::Drop);
