#include "conditions/namedtarget.h"

#include "attr/frameworkattributes.h"
#include "managers/entitymanager.h"

namespace Conditions
{
bool TakeNamedTarget(Condition* condition, const zString& name)
{
    const zArray<Ptr<Game::Entity>> found =
        Managers::EntityManager::Instance()->GetEntitiesByAttr(Attr::Attribute(Attr::Name, name), true, true);
    if (found.IsEmpty())
    {
        return false;
    }
    condition->SetEntity(found[0]);
    return true;
}
}
