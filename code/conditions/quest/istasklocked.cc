/*
 * Tests a task for Locked, letting a Locked parent decide once the task's own state has passed the
 * Failed and Defective filter.
 */
#include "conditions/quest/istasklocked.h"

// Built on the quest conditions' code base, typed as a plain condition.
FOUNDATION_IMPLEMENT_CLASS(Conditions::IsTaskLocked, "Conditions::IsTaskLocked", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsTaskLocked);

namespace Conditions
{
//------------------------------------------------------------------------------
IsTaskLocked::IsTaskLocked() :
    QuestCondition(2)
{
}

IsTaskLocked::~IsTaskLocked()
{
}

//------------------------------------------------------------------------------
bool IsTaskLocked::Evaluate()
{
    const Managers::QuestTaskSearch::Found found = this->LookUpTask();
    // Runs before the parent is looked at: a Failed task under a Locked parent answers false, not
    // true.
    if (!IsTestable(found.task))
    {
        return false;
    }
    if ((0 != found.parent) && (Story::Task::Locked == found.parent->GetState()))
    {
        return true;
    }
    return Story::Task::Locked == found.task->GetState();
}
}
