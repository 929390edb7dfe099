#include "conditions/quest/isquestlocked.h"

// Built on the quest conditions' code base, typed as a plain condition.
FOUNDATION_IMPLEMENT_CLASS(Conditions::IsQuestLocked, "Conditions::IsQuestLocked", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsQuestLocked);

namespace Conditions
{
//------------------------------------------------------------------------------
IsQuestLocked::IsQuestLocked() :
    QuestCondition(1)
{
}

IsQuestLocked::~IsQuestLocked()
{
}

//------------------------------------------------------------------------------
bool IsQuestLocked::Evaluate()
{
    return Story::Task::Locked == this->LookUpQuest()->GetState();
}
}
