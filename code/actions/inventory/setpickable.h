#pragma once
//------------------------------------------------------------------------------
//  Actions::SetPickable: whether an item may be picked up ("item", "value"). The
//  first live entity of the name that has the attribute "Pickable" gets it set
//  to the value, and the game console prints "SetPickable item=<name>
//  value=<0|1>"; a name without such an entity changes and prints nothing.
//  The item needs not be carried: the item's portable property consults the
//  flag when the player tries.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/inventory/itemflagaction.h"
#include "attr/attributedefinition.h"

namespace Actions
{
class SetPickable : public ItemFlagAction
{
    FOUNDATION_DECLARE_CLASS(SetPickable);
    MESSAGE_DECLARE_ID;

public:
    SetPickable();
    ~SetPickable() override;

    void Execute() override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::SetPickable);

namespace Attr
{
// the item may be picked up
extern const BoolAttributeDefinition Pickable;
}
