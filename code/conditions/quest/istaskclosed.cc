#include "conditions/quest/istaskclosed.h"

// Built on the quest conditions' code base, typed as a plain condition.
FOUNDATION_IMPLEMENT_CLASS(Conditions::IsTaskClosed, "Conditions::IsTaskClosed", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsTaskClosed);

namespace Conditions
{
//------------------------------------------------------------------------------
IsTaskClosed::IsTaskClosed() :
    QuestCondition(2)
{
}

IsTaskClosed::~IsTaskClosed()
{
}

//------------------------------------------------------------------------------
bool IsTaskClosed::Evaluate()
{
    return Story::Task::Closed == this->LookUpTask().task->GetState();
}
}
