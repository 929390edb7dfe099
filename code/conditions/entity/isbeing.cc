/*
 * Classifies the entity by its category string alone: "NPC" gives true, while a category outside
 * the three listed gives false.
 */
#include "conditions/entity/isbeing.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::IsBeing, "Conditions::IsBeing", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsBeing);

namespace Conditions
{
IsBeing::IsBeing()
{
}

IsBeing::~IsBeing()
{
}

bool IsBeing::Evaluate()
{
    // Has to come before the category is read through the entity.
    if (!this->entity.isvalid())
    {
        AssertFailed("this->HasEntity()", __FILE__, __LINE__);
    }
    const zString& category = this->entity->GetCategory();
    return category == "Monster" || category == "NPC" || category == "PC";
}
}
