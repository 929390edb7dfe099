/*
 * Tests a sub-task for Locked and, unlike the Closed and UnLocked tests, tells a missing task from
 * a missing sub-task.
 */
#include "conditions/quest/issubtasklocked.h"

#include "kernel/zassert.h"

// Built on the quest conditions' code base, typed as a plain condition.
FOUNDATION_IMPLEMENT_CLASS(Conditions::IsSubTaskLocked, "Conditions::IsSubTaskLocked", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsSubTaskLocked);

namespace Conditions
{
//------------------------------------------------------------------------------
IsSubTaskLocked::IsSubTaskLocked() :
    QuestCondition(3)
{
}

IsSubTaskLocked::~IsSubTaskLocked()
{
}

//------------------------------------------------------------------------------
bool IsSubTaskLocked::Evaluate()
{
    bool taskFound = false;
    const Story::Task* subTask = this->LookUpSubTask(taskFound);
    if (!taskFound)
    {
        // The message is built on this failing path alone, so an ordinary evaluation assembles no
        // text.
        z_assert2(taskFound, this->NotFoundText(true).Get());
    }
    // Past the check above, null means the task was found but its list holds no such sub-task.
    return (0 != subTask) && (Story::Task::Locked == subTask->GetState());
}
}
