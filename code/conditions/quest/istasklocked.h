#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsTaskLocked: true while the task (a child of the quest or
//  a grandchild, the first of the id) is Locked; a grandchild counts as
//  Locked while its parent is, whatever its own state.
//
//  Command text: "quest", "task" (required, not empty). The task tests read the
//  child lists they pass from the database when they are not read yet.
//  Main thread only.
//------------------------------------------------------------------------------
#include "conditions/quest/questcondition.h"

namespace Conditions
{
class IsTaskLocked : public QuestCondition
{
    FOUNDATION_DECLARE_CLASS(IsTaskLocked);
    MESSAGE_DECLARE_ID;

public:
    IsTaskLocked();
    ~IsTaskLocked() override;

    bool Evaluate() override;
    using Condition::Evaluate;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::IsTaskLocked);
