#pragma once
//------------------------------------------------------------------------------
//  Actions::SetDropable: whether an item may be put down ("item", "value"). The
//  first live entity of the name that has the attribute "Dropable" gets it set
//  to the value, and the game console prints "SetDropable item=<name>
//  value=<0|1>"; a name without such an entity changes and prints nothing.
//  The item needs not be carried: the item's portable property consults the
//  flag when the player tries.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/inventory/itemflagaction.h"
#include "attr/attributedefinition.h"

namespace Actions
{
class SetDropable : public ItemFlagAction
{
    FOUNDATION_DECLARE_CLASS(SetDropable);
    MESSAGE_DECLARE_ID;

public:
    SetDropable();
    ~SetDropable() override;

    void Execute() override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::SetDropable);

namespace Attr
{
// the item may be put down
extern const BoolAttributeDefinition Dropable;
}
