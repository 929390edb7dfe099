/*
 * Builds an interaction choice that starts as an executable left-button one and takes its action
 * once, along with the action's class name.
 */
#include "managers/interaction/userinteractionitem.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::UserInteractionItem, "Managers::UserInteractionItem", Foundation::RefCounted);

namespace Managers
{
//------------------------------------------------------------------------------
UserInteractionItem::UserInteractionItem() :
    dropEntry(false),
    rightClick(false),
    executable(true)
{
}

UserInteractionItem::~UserInteractionItem()
{
}

//------------------------------------------------------------------------------
void UserInteractionItem::SetAction(Actions::Action* v)
{
    z_assert(v != 0);
    // An item's action cannot be exchanged, so the name stored below cannot go stale.
    z_assert(!HasAction());
    this->action = v;
    this->actionName = v->GetRtti()->GetName();
}
}
