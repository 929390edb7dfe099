/*
 * Changes whether an item can be picked up. The base's SetFirstItemWith both finds the item and
 * writes the flag; this class only supplies the attribute and reports the result.
 */
#include "actions/inventory/setpickable.h"

#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetPickable, "Actions::SetPickable", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetPickable);

namespace Attr
{
const BoolAttributeDefinition Pickable("Pickable", ReadOnly, true);
}

namespace Actions
{
//------------------------------------------------------------------------------
SetPickable::SetPickable()
{
}

SetPickable::~SetPickable()
{
}

//------------------------------------------------------------------------------
void SetPickable::Execute()
{
    this->AssertValid();
    // False means no item was changed, so nothing is printed.
    if (this->SetFirstItemWith(Attr::Pickable))
    {
        UI::Console::Instance()->Printf("SetPickable item=%s value=%d", this->itemName.Get(), this->value ? 1 : 0);
    }
}
}
