#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsTaskClosed: true while the task (a child of the quest or a
//  grandchild, the first of the id) is Closed; a grandchild's parent is
//  not looked at.
//
//  Command text: "quest", "task" (required, not empty). The task tests read the
//  child lists they pass from the database when they are not read yet.
//  Main thread only.
//------------------------------------------------------------------------------
#include "conditions/quest/questcondition.h"

namespace Conditions
{
class IsTaskClosed : public QuestCondition
{
    FOUNDATION_DECLARE_CLASS(IsTaskClosed);
    MESSAGE_DECLARE_ID;

public:
    IsTaskClosed();
    ~IsTaskClosed() override;

    bool Evaluate() override;
    using Condition::Evaluate;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::IsTaskClosed);
