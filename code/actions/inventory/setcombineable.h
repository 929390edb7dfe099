#pragma once
//------------------------------------------------------------------------------
//  Actions::SetCombineable: lets items be combined or not ("item", "value"):
//  every live entity of the name that has the attribute "Combineable" gets it
//  set to the value. Nothing is sent and nothing printed; a name without
//  such entities changes nothing.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/inventory/itemflagaction.h"
#include "attr/attributedefinition.h"

namespace Actions
{
class SetCombineable : public ItemFlagAction
{
    FOUNDATION_DECLARE_CLASS(SetCombineable);
    MESSAGE_DECLARE_ID;

public:
    SetCombineable();
    ~SetCombineable() override;

    void Execute() override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::SetCombineable);

namespace Attr
{
// the item may be used on others
extern const BoolAttributeDefinition Combineable;
}
