/*
 * Tests one quest for Closed, holding its task object in a counted pointer so that later
 * evaluations skip the quest manager and just read the state.
 */
#include "conditions/quest/isquestclosed.h"

#include "kernel/zassert.h"
#include "managers/questmanager.h"

// Built on the quest conditions' code base, typed as a plain condition.
FOUNDATION_IMPLEMENT_CLASS(Conditions::IsQuestClosed, "Conditions::IsQuestClosed", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsQuestClosed);

namespace Conditions
{
//------------------------------------------------------------------------------
IsQuestClosed::IsQuestClosed() :
    QuestCondition(1)
{
}

IsQuestClosed::~IsQuestClosed()
{
}

//------------------------------------------------------------------------------
bool IsQuestClosed::Evaluate()
{
    // Filled on the first evaluation; setting another quest id afterwards does not lead to a new
    // lookup.
    if (!this->questTask.isvalid())
    {
        this->questTask = Managers::QuestManager::Instance()->GetQuest(this->quest);
        z_assert(this->questTask.isvalid());
    }
    return Story::Task::Closed == this->questTask->GetState();
}
}
