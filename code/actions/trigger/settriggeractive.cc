/*
 * Passes an on/off status to a trigger entity, with a stricter lookup than SetActive: a missing
 * trigger stops the program instead of ending the action. ParseArgs or Read supplies the name and
 * status; Execute resolves the name, keeps the entity for later runs, then messages it or writes
 * one of its attributes. Attr::Active comes from setactive.h, while Attr::TriggerActive is defined
 * here.
 */
#include "actions/trigger/settriggeractive.h"

#include "actions/trigger/setactive.h"
#include "kernel/zassert.h"
#include "managers/entitymanager.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetTriggerActive, "Actions::SetTriggerActive", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetTriggerActive);

namespace Attr
{
const BoolAttributeDefinition TriggerActive("TriggerActive", ReadWrite, false);
}

namespace Actions
{
//------------------------------------------------------------------------------
SetTriggerActive::SetTriggerActive() :
    status(false)
{
}

SetTriggerActive::~SetTriggerActive()
{
}

//------------------------------------------------------------------------------
void SetTriggerActive::ParseArgs(const Util::CmdLineArgs& args)
{
    // Both arguments are read without HasArg, so leaving out either is fatal; SetTrigger also
    // asserts that the name is not empty.
    this->SetTrigger(args.GetStringArg("trigger"));
    this->status = args.GetBoolArg("status");
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void SetTriggerActive::AssertValid()
{
    z_assert(this->GetTriggerName().IsValid());
}

//------------------------------------------------------------------------------
void SetTriggerActive::Execute()
{
    // A trigger given through SetTriggerEntity, or kept from an earlier run, skips the lookup, so
    // it needs neither a name nor to be live.
    if (!this->trigger.isvalid())
    {
        z_assert2(this->GetTriggerName().IsValid(), "Invalid Tigger name");
        // fatal in the entity manager when no live entity carries the name
        Ptr<Game::Entity> triggerEntity =
            Managers::EntityManager::Instance()->GetEntityByName(this->triggerName, true);
        z_assert2(triggerEntity.isvalid(), "Trigger entity not found");
        this->trigger = triggerEntity;
    }
    // held: a receiver may delete the trigger
    Ptr<Game::Entity> entity = this->trigger;
    if (entity->IsLive())
    {
        entity->HandleMessage(this);
    }
    else if (entity->HasAttr(Attr::TriggerActive))
    {
        // TriggerActive goes first: an entity with both attributes gets the status here, and its
        // Active stays as it was.
        entity->SetBool(Attr::TriggerActive, this->status);
    }
    else if (entity->HasAttr(Attr::Active))
    {
        entity->SetBool(Attr::Active, this->status);
    }
    UI::Console::Instance()->Printf("SetTriggerActive trigger='%s' status='%i'", this->triggerName.Get(),
                                    this->status ? 1 : 0);
}

//------------------------------------------------------------------------------
void SetTriggerActive::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->triggerName);
    reader.WriteBool(this->status);
}

void SetTriggerActive::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // The tokens carry no field names, so they must be read in the order Write put them: framework
    // part, name, status.
    this->triggerName = reader.ReadString();
    this->status = reader.ReadBool();
}

//------------------------------------------------------------------------------
void SetTriggerActive::SetTrigger(const zString& s)
{
    z_assert(s.IsValid());
    this->triggerName = s;
}

void SetTriggerActive::SetTriggerEntity(Game::Entity* e)
{
    this->trigger = e;
}

Game::Entity* SetTriggerActive::GetTriggerEntity() const
{
    z_assert(this->trigger.isvalid());
    return this->trigger.get_unsafe();
}
}
