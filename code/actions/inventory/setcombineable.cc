/*
 * Writes the value to every live entity of the name that carries the attribute, where SetDropable
 * changes only the first.
 */
#include "actions/inventory/setcombineable.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetCombineable, "Actions::SetCombineable", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetCombineable);

namespace Attr
{
// The header's extern declaration gives this const external linkage; without that include it would
// be local to this file.
const BoolAttributeDefinition Combineable("Combineable", ReadOnly, false);
}

namespace Actions
{
//------------------------------------------------------------------------------
SetCombineable::SetCombineable()
{
}

SetCombineable::~SetCombineable()
{
}

//------------------------------------------------------------------------------
void SetCombineable::Execute()
{
    this->AssertValid();
    const zArray<Ptr<Game::Entity>> found = this->FindItemsWith(Attr::Combineable);
    for (int i = 0; i < found.Size(); i++)
    {
        found[i]->SetBool(Attr::Combineable, this->value);
    }
}
}
