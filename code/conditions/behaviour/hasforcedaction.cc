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
    const zArray<Ptr<Game::Entity>> found = Managers::EntityManager::Instance()->GetEntitiesByAttr(
        Attr::Attribute(Attr::Name, args.GetStringArg("who")), true, true);
    if (!found.IsEmpty())
    {
        this->SetEntity(found[0]);
    }
}

bool HasForcedAction::Evaluate()
{
    return FSMCondition::AskEntity(this, this->missingEntityLogged);
}
}
