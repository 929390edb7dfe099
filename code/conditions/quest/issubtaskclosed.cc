/*
 * Tests a sub-task for Closed through the shared two-step lookup: the task under the quest, then
 * the sub-task under that task.
 */
#include "conditions/quest/issubtaskclosed.h"

// Built on the quest conditions' code base, typed as a plain condition.
FOUNDATION_IMPLEMENT_CLASS(Conditions::IsSubTaskClosed, "Conditions::IsSubTaskClosed", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsSubTaskClosed);

namespace Conditions
{
//------------------------------------------------------------------------------
IsSubTaskClosed::IsSubTaskClosed() :
    QuestCondition(3)
{
}

IsSubTaskClosed::~IsSubTaskClosed()
{
}

//------------------------------------------------------------------------------
bool IsSubTaskClosed::Evaluate()
{
    bool taskFound = false;
    const Story::Task* subTask = this->LookUpSubTask(taskFound);
    // Null stands for a missing task as well as a missing sub-task; both answer false, so
    // taskFound is not consulted.
    return (0 != subTask) && (Story::Task::Closed == subTask->GetState());
}
}
