/*
 * Hands an on/off status to one entity, either given beforehand or looked up by name when the
 * action runs. ParseArgs or Read fills the name and flags; Execute turns the name into an entity,
 * keeps it for later runs, then sends itself as a message or writes the attribute directly. The
 * held entity is not part of the saved record, so an action read back into a new object looks its
 * name up again.
 */
#include "actions/trigger/setactive.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetActive, "Actions::SetActive", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetActive);

namespace Attr
{
const BoolAttributeDefinition Active("Active", ReadWrite, false);
}

namespace Actions
{
//------------------------------------------------------------------------------
SetActive::SetActive() :
    status(false),
    isLight(false)
{
}

SetActive::~SetActive()
{
}

//------------------------------------------------------------------------------
void SetActive::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("entity"))
    {
        this->SetTargetName(args.GetStringArg("entity"));
    }
    if (args.HasArg("light"))
    {
        // Overwrites a name taken from "entity": with entity=lamp and light=spot the action
        // targets spot, and IsLight answers true.
        this->SetTargetName(args.GetStringArg("light"));
        this->isLight = true;
    }
    if (args.HasArg("status"))
    {
        this->status = args.GetBoolArg("status");
    }
    VekAction::ParseArgs(args);
    z_assert2(!this->targetName.IsEmpty(), "SET ACTIVE: No valid targetname !!");
}

//------------------------------------------------------------------------------
void SetActive::AssertValid()
{
    z_assert(this->GetTargetName().IsValid());
}

//------------------------------------------------------------------------------
void SetActive::Execute()
{
    // The name is needed only while no target is held, so it is checked inside this branch and
    // AssertValid is not called: an action given just SetTarget has an empty name and would fail
    // that check.
    if (!this->target.isvalid())
    {
        z_assert2(this->GetTargetName().IsValid(), "Invalid entity name");
        this->target = FindLiveEntityByName(this->targetName);
        if (!this->target.isvalid())
        {
            return;
        }
    }
    // held: a receiver may delete the target
    Ptr<Game::Entity> entity = this->target;
    // The lookup yields live entities only, so a sleeping one came from SetTarget or fell asleep
    // after an earlier run.
    if (entity->IsLive())
    {
        entity->HandleMessage(this);
    }
    else if (entity->HasAttr(Attr::Active))
    {
        entity->SetBool(Attr::Active, this->status);
    }
    // The name comes from the entity, since targetName may be empty when SetTarget supplied the
    // target.
    UI::Console::Instance()->Printf("SetActive entity='%s' status='%i'", EntityNameOf(entity).Get(), this->status ? 1 : 0);
}

//------------------------------------------------------------------------------
void SetActive::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->targetName);
    reader.WriteBool(this->isLight);
    reader.WriteBool(this->status);
}

void SetActive::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->targetName = reader.ReadString();
    this->isLight = reader.ReadBool();
    this->status = reader.ReadBool();
}

//------------------------------------------------------------------------------
void SetActive::SetTargetName(const zString& s)
{
    z_assert(s.IsValid());
    this->targetName = s;
}

void SetActive::SetTarget(Game::Entity* e)
{
    this->target = e;
}

Game::Entity* SetActive::GetTarget() const
{
    z_assert(this->target.isvalid());
    return this->target.get_unsafe();
}
}
