#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsSubTaskUnLocked: true while the sub-task under the quest's
//  task is Unlocked; false when either is not there.
//
//  Command text: "quest", "task", "subtask" (required, not empty). The task tests read the
//  child lists they pass from the database when they are not read yet.
//  Main thread only.
//------------------------------------------------------------------------------
#include "conditions/quest/questcondition.h"

namespace Conditions
{
class IsSubTaskUnLocked : public QuestCondition
{
    FOUNDATION_DECLARE_CLASS(IsSubTaskUnLocked);
    MESSAGE_DECLARE_ID;

public:
    IsSubTaskUnLocked();
    ~IsSubTaskUnLocked() override;

    bool Evaluate() override;
    using Condition::Evaluate;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::IsSubTaskUnLocked);
