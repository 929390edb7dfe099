#include "managers/interaction/userinteractionitem.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::UserInteractionItem, "Managers::UserInteractionItem", Foundation::RefCounted);

namespace Managers
{
//------------------------------------------------------------------------------
UserInteractionItem::UserInteractionItem()
{
}

UserInteractionItem::~UserInteractionItem()
{
}

//------------------------------------------------------------------------------
void UserInteractionItem::SetAction(Actions::Action* v)
{
    z_assert(v != 0);
    this->action = v;
}
}
