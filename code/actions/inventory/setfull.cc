/*
 * Marks one item as full or empty. Execute asks the base for the named items that have the
 * attribute, changes the first one, makes it the action's entity and then lets the base action run
 * on it.
 */
#include "actions/inventory/setfull.h"

#include "kernel/zassert.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetFull, "Actions::SetFull", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetFull);

namespace Attr
{
const BoolAttributeDefinition Full("Full", ReadOnly, false);
}

namespace Actions
{
//------------------------------------------------------------------------------
SetFull::SetFull()
{
}

SetFull::~SetFull()
{
}

//------------------------------------------------------------------------------
void SetFull::Execute()
{
    this->AssertValid();
    const zArray<Ptr<Game::Entity>> found = this->FindItemsWith(Attr::Full);
    if (found.IsEmpty())
    {
        return;
    }
    // Written before the base runs, so whatever handles the action already reads the new value.
    found[0]->SetBool(Attr::Full, this->value);
    this->SetEntity(found[0]);
    ItemFlagAction::Execute();
    UI::Console::Instance()->Printf("SetFull item=%s value=%d", this->itemName.Get(), this->value ? 1 : 0);
}
}
