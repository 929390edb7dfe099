/*
 * Tells whether the entity's category is exactly "PC", after checking that there is an entity to
 * read it from.
 */
#include "conditions/entity/ispc.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::IsPc, "Conditions::IsPc", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsPc);

namespace Conditions
{
IsPc::IsPc()
{
}

IsPc::~IsPc()
{
}

bool IsPc::Evaluate()
{
    if (!this->entity.isvalid())
    {
        AssertFailed("this->HasEntity()", __FILE__, __LINE__);
    }
    return this->entity->GetCategory() == "PC";
}
}
