#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsTaskUnLocked: true while the task (a child of the quest or
//  a grandchild, the first of the id) is Unlocked; a grandchild under a
//  Locked parent is not, whatever its own state.
//
//  Command text: "quest", "task" (required, not empty). The task tests read the
//  child lists they pass from the database when they are not read yet.
//  Main thread only.
//------------------------------------------------------------------------------
#include "conditions/quest/questcondition.h"

namespace Conditions
{
class IsTaskUnLocked : public QuestCondition
{
    FOUNDATION_DECLARE_CLASS(IsTaskUnLocked);
    MESSAGE_DECLARE_ID;

public:
    IsTaskUnLocked();
    ~IsTaskUnLocked() override;

    bool Evaluate() override;
    using Condition::Evaluate;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::IsTaskUnLocked);
