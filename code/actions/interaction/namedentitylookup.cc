/*
 * Asks the entity manager for the entities whose Name attribute equals the given name and returns
 * the first, or null when there is none. The caller's tag goes into the log for no match or
 * several.
 */
#include "actions/interaction/namedentitylookup.h"

#include "attr/frameworkattributes.h"
#include "kernel/zlog.h"
#include "managers/entitymanager.h"

namespace Actions
{
//------------------------------------------------------------------------------
Game::Entity* FindFirstNamedEntity(const char* who, const zString& name)
{
    const zArray<Ptr<Game::Entity>> found = Managers::EntityManager::Instance()->GetEntitiesByAttr(
        Attr::Attribute(Attr::Name, name), true, false);
    if (found.IsEmpty())
    {
        LogMessage("%s: There is no entity with name %s", who, name.Get());
        return 0;
    }
    if (found.Size() > 1)
    {
        LogMessage("%s: There are more than one entity with name %s", who, name.Get());
    }
    // The raw pointer carries no reference: the array's Ptrs are released on return, so the entity
    // must be kept alive elsewhere.
    return found[0].get_unsafe();
}
}
