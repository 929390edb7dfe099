#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsQuestUnLocked: true while the quest is Unlocked.
//
//  Command text: "quest" (required, not empty). The task tests read the
//  child lists they pass from the database when they are not read yet.
//  Main thread only.
//------------------------------------------------------------------------------
#include "conditions/quest/questcondition.h"

namespace Conditions
{
class IsQuestUnLocked : public QuestCondition
{
    FOUNDATION_DECLARE_CLASS(IsQuestUnLocked);
    MESSAGE_DECLARE_ID;

public:
    IsQuestUnLocked();
    ~IsQuestUnLocked() override;

    bool Evaluate() override;
    using Condition::Evaluate;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::IsQuestUnLocked);
