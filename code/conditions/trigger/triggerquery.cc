/*
 * Holds a trigger's name, the entity found for it and an answer, for a condition that passes
 * itself in. AskLive looks the entity up on first use, keeps it, and forwards the condition as a
 * message while the entity is live.
 */
#include "conditions/trigger/triggerquery.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "managers/entitymanager.h"
#include "story/actionreader.h"
#include "story/condition.h"

namespace Conditions
{
void TriggerQuery::SetTriggerName(const zString& s)
{
    z_assert(s.IsValid());
    this->triggerName = s;
}

bool TriggerQuery::AskLive(Condition* condition)
{
    if (!this->trigger.isvalid())
    {
        z_assert2(this->triggerName.IsValid(), "Invalid Trigger name");
        this->trigger = Managers::EntityManager::Instance()->GetEntityByName(this->triggerName, true);
    }
    if (!this->trigger->IsLive())
    {
        // The stored answer is untouched and the entity stays held, so the caller can work out its
        // own answer through GetTrigger.
        return false;
    }
    // held: the trigger's handlers may drop it
    Ptr<Game::Entity> asked = this->trigger;
    asked->HandleMessage(condition);
    // True says that the message was sent, not that the answer is true.
    return true;
}

void TriggerQuery::Write(Story::ActionReader& reader) const
{
    if (this->triggerName.IsValid())
    {
        reader.WriteString(this->triggerName);
    }
    else if (this->trigger.isvalid() && this->trigger->HasAttr(Attr::Name))
    {
        reader.WriteString(this->trigger->GetString(Attr::Name));
    }
    else
    {
        // a condition made in code that never met its trigger: an empty name keeps the
        // record readable
        reader.WriteString(zString());
    }
}

void TriggerQuery::Read(Story::ActionReader& reader)
{
    this->triggerName = reader.ReadString();
}
}
