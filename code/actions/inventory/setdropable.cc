/*
 * Sets the flag on the first matching entity only, through the shared helper, and reports to the
 * console only if one was found.
 */
#include "actions/inventory/setdropable.h"

#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetDropable, "Actions::SetDropable", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetDropable);

namespace Attr
{
const BoolAttributeDefinition Dropable("Dropable", ReadOnly, true);
}

namespace Actions
{
//------------------------------------------------------------------------------
SetDropable::SetDropable()
{
}

SetDropable::~SetDropable()
{
}

//------------------------------------------------------------------------------
void SetDropable::Execute()
{
    this->AssertValid();
    if (this->SetFirstItemWith(Attr::Dropable))
    {
        // Reached only after a change; the bool is printed as a number, so true shows as value=1.
        UI::Console::Instance()->Printf("SetDropable item=%s value=%d", this->itemName.Get(), this->value ? 1 : 0);
    }
}
}
