/*
 * Points a condition at a live entity found by name; a failed lookup leaves the condition's
 * previous entity in place.
 */
#include "conditions/namedtarget.h"

#include "attr/frameworkattributes.h"
#include "managers/entitymanager.h"

namespace Conditions
{
bool TakeNamedTarget(Condition* condition, const zString& name)
{
    Game::Entity* found = Managers::EntityManager::Instance()->FindLiveEntityByName(name);
    if (0 == found)
    {
        return false;
    }
    condition->SetEntity(found);
    return true;
}
}
