#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsSubTaskLocked: true while the sub-task under the quest's
//  task is Locked. A sub-task not there (a task never unlocked has none
//  read) is not Locked; a task not there stops the program.
//
//  Command text: "quest", "task", "subtask" (required, not empty). The task tests read the
//  child lists they pass from the database when they are not read yet.
//  Main thread only.
//------------------------------------------------------------------------------
#include "conditions/quest/questcondition.h"

namespace Conditions
{
class IsSubTaskLocked : public QuestCondition
{
    FOUNDATION_DECLARE_CLASS(IsSubTaskLocked);
    MESSAGE_DECLARE_ID;

public:
    IsSubTaskLocked();
    ~IsSubTaskLocked() override;

    bool Evaluate() override;
    using Condition::Evaluate;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::IsSubTaskLocked);
