#pragma once
//------------------------------------------------------------------------------
//  Actions::SetFull: fills or empties an item ("item", "value"). Of the live
//  entities of the name, the first that has the attribute "Full" gets it set
//  to the value and is handed the action (its graphics property shows it as
//  its "Visible" says); none such: nothing happens. Prints
//  "SetFull item=<name> value=<0|1>".
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/inventory/itemflagaction.h"
#include "attr/attributedefinition.h"

namespace Actions
{
class SetFull : public ItemFlagAction
{
    FOUNDATION_DECLARE_CLASS(SetFull);
    MESSAGE_DECLARE_ID;

public:
    SetFull();
    ~SetFull() override;

    void Execute() override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::SetFull);

namespace Attr
{
// the item (a can, a bottle) is full
extern const BoolAttributeDefinition Full;
}
