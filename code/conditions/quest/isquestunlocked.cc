#include "conditions/quest/isquestunlocked.h"

// Built on the quest conditions' code base, typed as a plain condition.
FOUNDATION_IMPLEMENT_CLASS(Conditions::IsQuestUnLocked, "Conditions::IsQuestUnLocked", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsQuestUnLocked);

namespace Conditions
{
//------------------------------------------------------------------------------
IsQuestUnLocked::IsQuestUnLocked() :
    QuestCondition(1)
{
}

IsQuestUnLocked::~IsQuestUnLocked()
{
}

//------------------------------------------------------------------------------
bool IsQuestUnLocked::Evaluate()
{
    return Story::Task::Unlocked == this->LookUpQuest()->GetState();
}
}
