#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsQuestClosed: true while the quest is Closed. The quest is
//  looked up once and kept for the life of the condition (not saved).
//
//  Command text: "quest" (required, not empty). A quest id the quest
//  manager does not have stops the program.
//  Main thread only.
//------------------------------------------------------------------------------
#include "conditions/quest/questcondition.h"

namespace Conditions
{
class IsQuestClosed : public QuestCondition
{
    FOUNDATION_DECLARE_CLASS(IsQuestClosed);
    MESSAGE_DECLARE_ID;

public:
    IsQuestClosed();
    ~IsQuestClosed() override;

    bool Evaluate() override;
    using Condition::Evaluate;

private:
    Ptr<Story::Task> questTask;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::IsQuestClosed);
