/*
 * Tests a sub-task for Unlocked by its own state alone; a Locked parent task does not change the
 * answer, unlike in the UnLocked test for tasks.
 */
#include "conditions/quest/issubtaskunlocked.h"

// Built on the quest conditions' code base, typed as a plain condition.
FOUNDATION_IMPLEMENT_CLASS(Conditions::IsSubTaskUnLocked, "Conditions::IsSubTaskUnLocked", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsSubTaskUnLocked);

namespace Conditions
{
//------------------------------------------------------------------------------
IsSubTaskUnLocked::IsSubTaskUnLocked() :
    QuestCondition(3)
{
}

IsSubTaskUnLocked::~IsSubTaskUnLocked()
{
}

//------------------------------------------------------------------------------
bool IsSubTaskUnLocked::Evaluate()
{
    bool taskFound = false;
    const Story::Task* subTask = this->LookUpSubTask(taskFound);
    // The null test comes first because the lookup gives null when the task or the sub-task is
    // absent.
    return (0 != subTask) && (Story::Task::Unlocked == subTask->GetState());
}
}
