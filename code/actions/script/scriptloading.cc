/*
 * Shared steps for the script actions: loading one script as an action, finding live entities by
 * name, and choosing the entity an action works on. The managers do the lookups; the functions
 * here add the checks and the choice of the first match.
 */
#include "actions/script/scriptloading.h"

#include "actions/vekaction.h"
#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/entitymanager.h"

namespace Actions
{
Ptr<Action> LoadOneScriptAction(const zString& script)
{
    zArray<zString> names;
    names.Append(script);
    zArray<Ptr<Action>> actions = Managers::BehaviourScriptManager::Instance()->LoadActionScripts(names);
    z_assert2(1 == actions.Size(), (zString("Wrong number of scripts (missing?): ") + script).Get());
    z_assert(actions[0]->IsA(Actions::VekAction::RTTI));
    Ptr<Action> scriptAction = actions[0];
    z_assert(scriptAction.isvalid());
    return scriptAction;
}

zArray<Ptr<Game::Entity>> FindLiveEntitiesNamed(const zString& name)
{
    return Managers::EntityManager::Instance()->GetLiveEntitiesByName(name);
}

bool ResolveWho(Action* action, const zString& who, const char* noEntityMessage)
{
    // An entity is demanded only when no name is given, since a name supplies one below.
    if (who.IsEmpty() && !action->HasEntity())
    {
        AssertFailedMsg("this->HasEntity()", noEntityMessage, __FILE__, __LINE__);
    }
    if (who.IsEmpty())
    {
        return true;
    }
    zArray<Ptr<Game::Entity>> found = FindLiveEntitiesNamed(who);
    if (0 == found.Size())
    {
        // An entity set earlier stays set, so callers must heed the result.
        return false;
    }
    action->SetEntity(found[0]);
    return true;
}
}
