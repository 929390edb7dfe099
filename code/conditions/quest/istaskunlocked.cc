/*
 * Tests a task for Unlocked, with a Locked parent overruling the task's own state.
 */
#include "conditions/quest/istaskunlocked.h"

// Built on the quest conditions' code base, typed as a plain condition.
FOUNDATION_IMPLEMENT_CLASS(Conditions::IsTaskUnLocked, "Conditions::IsTaskUnLocked", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsTaskUnLocked);

namespace Conditions
{
//------------------------------------------------------------------------------
IsTaskUnLocked::IsTaskUnLocked() :
    QuestCondition(2)
{
}

IsTaskUnLocked::~IsTaskUnLocked()
{
}

//------------------------------------------------------------------------------
bool IsTaskUnLocked::Evaluate()
{
    const Managers::QuestTaskSearch::Found found = this->LookUpTask();
    // Only Locked overrules: an Unlocked task under a Closed parent still answers true. Failed and
    // Defective tasks need no filter, as neither state equals Unlocked.
    if ((0 != found.parent) && (Story::Task::Locked == found.parent->GetState()))
    {
        return false;
    }
    return Story::Task::Unlocked == found.task->GetState();
}
}
