#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsQuestLocked: true while the quest is Locked.
//
//  Command text: "quest" (required, not empty). The task tests read the
//  child lists they pass from the database when they are not read yet.
//  Main thread only.
//------------------------------------------------------------------------------
#include "conditions/quest/questcondition.h"

namespace Conditions
{
class IsQuestLocked : public QuestCondition
{
    FOUNDATION_DECLARE_CLASS(IsQuestLocked);
    MESSAGE_DECLARE_ID;

public:
    IsQuestLocked();
    ~IsQuestLocked() override;

    bool Evaluate() override;
    using Condition::Evaluate;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::IsQuestLocked);
