/*
 * Finds a trigger entity by name, sends it this condition as a message and returns the answer left
 * in the member. The entity is looked up once and then kept, so later evaluations skip the search
 * and can still reach the entity when it is no longer live.
 */
#include "conditions/trigger/triggercondition.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "managers/entitymanager.h"
#include "story/actionreader.h"

namespace Conditions
{
TriggerCondition::TriggerCondition() :
    answer(false)
{
}

TriggerCondition::~TriggerCondition()
{
}

void TriggerCondition::SetTriggerName(const zString& s)
{
    z_assert(s.IsValid());
    this->triggerName = s;
}

void TriggerCondition::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetTriggerName(args.GetStringArg("trigger"));
}

void TriggerCondition::AssertValid()
{
    z_assert(this->triggerName.IsValid());
}

//------------------------------------------------------------------------------
//  The trigger's handlers may drop the trigger or this condition: both held.
//------------------------------------------------------------------------------
bool TriggerCondition::Evaluate()
{
    Ptr<TriggerCondition> self(this);
    if (!this->trigger.isvalid())
    {
        z_assert2(this->triggerName.IsValid(), "Invalid Trigger name");
        this->trigger = Managers::EntityManager::Instance()->GetEntityByName(this->triggerName, true);
    }
    Ptr<Game::Entity> asked = this->trigger;
    if (asked->IsLive())
    {
        asked->HandleMessage(this);
    }
    else
    {
        this->AnswerAsleep(asked);
    }
    // Read after the call, since the answer arrives through SetAnswer and not as a return value.
    // If nothing sets it, the previous answer is returned, false at first.
    return this->answer;
}

// Empty on purpose: leaving the member untouched is what keeps the last answer.
void TriggerCondition::AnswerAsleep(Game::Entity* /*trigger*/)
{
}

//------------------------------------------------------------------------------
void TriggerCondition::Write(Story::ActionReader& reader)
{
    Condition::Write(reader);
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
        reader.WriteString(zString());
    }
}

void TriggerCondition::Read(Story::ActionReader& reader)
{
    Condition::Read(reader);
    // Just the name is restored; the next evaluation looks the entity up if none is held.
    this->triggerName = reader.ReadString();
}
}
