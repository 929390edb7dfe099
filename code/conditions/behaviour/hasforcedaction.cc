/*
 * Binds the condition to a named entity while the command text is read and leaves the question
 * itself to the helper shared through FSMCondition.
 */
#include "conditions/behaviour/hasforcedaction.h"

#include "attr/frameworkattributes.h"
#include "conditions/fsmcondition.h"
#include "managers/entitymanager.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::HasForcedAction, "Conditions::HasForcedAction", Conditions::Condition);

namespace Conditions
{
//------------------------------------------------------------------------------
HasForcedAction::HasForcedAction() :
    missingEntityLogged(false)
{
}

HasForcedAction::~HasForcedAction()
{
}

//------------------------------------------------------------------------------
void HasForcedAction::ParseArgs(const Util::CmdLineArgs& args)
{
    if (!args.HasArg("who"))
    {
        return;
    }
    // Looked up once, here: Evaluate does not search again, so an entity that takes this name
    // later is not picked up.
    Game::Entity* found = Managers::EntityManager::Instance()->FindLiveEntityByName(args.GetStringArg("who"));
    if (0 != found)
    {
        this->SetEntity(found);
    }
}

bool HasForcedAction::Evaluate()
{
    return FSMCondition::AskEntity(this, this->missingEntityLogged);
}
}
