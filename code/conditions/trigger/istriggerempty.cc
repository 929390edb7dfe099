#include "conditions/trigger/istriggerempty.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::IsTriggerEmpty, "Conditions::IsTriggerEmpty", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsTriggerEmpty);

namespace Conditions
{
IsTriggerEmpty::IsTriggerEmpty()
{
}

IsTriggerEmpty::~IsTriggerEmpty()
{
}

void IsTriggerEmpty::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetTriggerName(args.GetStringArg("trigger"));
}

void IsTriggerEmpty::AssertValid()
{
    if (!this->query.GetTriggerName().IsValid())
    {
        AssertFailed("this->triggerName.IsValid()", __FILE__, __LINE__);
    }
}

bool IsTriggerEmpty::Evaluate()
{
    Ptr<IsTriggerEmpty> self(this);
    if (!this->query.AskLive(this))
    {
        // nobody asks an unloaded trigger what is inside it: the last answer stands
    }
    return this->query.GetAnswer();
}

void IsTriggerEmpty::Write(Story::ActionReader& reader)
{
    Condition::Write(reader);
    this->query.Write(reader);
}

void IsTriggerEmpty::Read(Story::ActionReader& reader)
{
    Condition::Read(reader);
    this->query.Read(reader);
}
}
