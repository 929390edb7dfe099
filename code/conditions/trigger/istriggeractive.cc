#include "conditions/trigger/istriggeractive.h"

#include "actions/trigger/settriggeractive.h"
#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::IsTriggerActive, "Conditions::IsTriggerActive", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsTriggerActive);

namespace Conditions
{
IsTriggerActive::IsTriggerActive()
{
}

IsTriggerActive::~IsTriggerActive()
{
}

void IsTriggerActive::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetTriggerName(args.GetStringArg("trigger"));
}

void IsTriggerActive::AssertValid()
{
    if (!this->query.GetTriggerName().IsValid())
    {
        AssertFailed("this->triggerName.IsValid()", __FILE__, __LINE__);
    }
}

bool IsTriggerActive::Evaluate()
{
    Ptr<IsTriggerActive> self(this);
    if (!this->query.AskLive(this))
    {
        Game::Entity* trigger = this->query.GetTrigger();
        this->query.SetAnswer(trigger->HasAttr(Attr::TriggerActive) && trigger->GetBool(Attr::TriggerActive));
    }
    return this->query.GetAnswer();
}

void IsTriggerActive::Write(Story::ActionReader& reader)
{
    Condition::Write(reader);
    this->query.Write(reader);
}

void IsTriggerActive::Read(Story::ActionReader& reader)
{
    Condition::Read(reader);
    this->query.Read(reader);
}
}
