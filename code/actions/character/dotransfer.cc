/*
 * Sends a being through an exit by handing the action itself to that being as a message. Names
 * come from the arguments or a save, entities from the setters or the action itself; Execute turns
 * names into entities, picks the receiver and sends. The two parties follow opposite rules: a
 * being's name is looked up on each run and wins over an entity, while an exit entity wins over
 * its name. Saving reduces the being to a name but keeps the exit both as entity and as name.
 */
#include "actions/character/dotransfer.h"

#include "actions/validationreport.h"
#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::DoTransfer, "Actions::DoTransfer", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::DoTransfer);

namespace Actions
{
//------------------------------------------------------------------------------
DoTransfer::DoTransfer() :
    additive(false),
    forced(false)
{
}

DoTransfer::~DoTransfer()
{
}

//------------------------------------------------------------------------------
void DoTransfer::ParseArgs(const Util::CmdLineArgs& args)
{
    // Absent arguments keep their current values, so what a setter stored before parsing survives
    // unless the command line gives the same field.
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
    }
    if (args.HasArg("exit"))
    {
        this->exitName = args.GetStringArg("exit");
    }
    if (args.HasArg("additive"))
    {
        this->additive = args.GetBoolArg("additive");
    }
    if (args.HasArg("forced"))
    {
        this->forced = args.GetBoolArg("forced");
    }
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
bool DoTransfer::Validate(Ptr<Util::InfoLog> log)
{
    ValidationReport report(log, this);
    // Both checks run before the result is taken, so a missing being does not hide a missing exit.
    report.Check(this->whoEntity.isvalid() || this->HasEntity() || this->who.IsValid(), "Who", "No valid Who Name!");
    report.Check(this->exitEntity.isvalid() || this->exitName.IsValid(), "Target", "No valid Exit Name!");
    return report.End();
}

//------------------------------------------------------------------------------
//  The action's own entity is a being too: a transfer given to the being it
//  moves needs no name.
//------------------------------------------------------------------------------
void DoTransfer::AssertValid()
{
    if (!this->whoEntity.isvalid() && !this->HasEntity())
    {
        z_assert(this->who.IsValid());
    }
    if (!this->exitEntity.isvalid())
    {
        z_assert(this->exitName.IsValid());
    }
}

//------------------------------------------------------------------------------
//  Being and exit are held here: the behaviour property may remove either.
//------------------------------------------------------------------------------
void DoTransfer::Execute()
{
    this->AssertValid();
    if (this->who.IsValid())
    {
        // The result replaces a being set by SetWhoEntity, and a failed lookup leaves whoEntity
        // empty.
        this->whoEntity = FindLiveEntityByName(this->who);
        if (!this->whoEntity.isvalid())
        {
            return;
        }
    }
    if (!this->exitEntity.isvalid())
    {
        z_assert(this->exitName.IsValid());
        // The entity found is kept, so a second Execute uses the same exit without looking at the
        // name again.
        this->exitEntity = FindLiveEntityByName(this->exitName);
        if (!this->exitEntity.isvalid())
        {
            return;
        }
    }
    // With who "guard" and an action entity called "door", guard gets the message; with no who and
    // no whoEntity, door gets it.
    Ptr<Game::Entity> receiver = this->whoEntity.isvalid() ? this->whoEntity : this->entity;
    if (!receiver.isvalid())
    {
        return;
    }
    Ptr<Game::Entity> exit = this->exitEntity;
    // The handler receives this same action and can ask it for the exit. GetExitEntity asserts on
    // an unresolved exit, so the lookups above must come first.
    receiver->HandleMessage(this);
    UI::Console::Instance()->Printf("The being who=%s is tranfering to Exit=%s", receiver->GetString(Attr::Name).Get(),
                                    exit->GetString(Attr::Name).Get());
}

//------------------------------------------------------------------------------
//  The being is saved by its name, whichever way it was given.
//------------------------------------------------------------------------------
void DoTransfer::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    // Same order of preference as in Execute. A being given only as an entity named "guard" is
    // stored as "guard" and looked up by that name after a load.
    if (this->who.IsValid())
    {
        reader.WriteString(this->who);
    }
    else if (this->whoEntity.isvalid())
    {
        reader.WriteString(EntityNameOf(this->whoEntity));
    }
    else if (this->HasEntity())
    {
        reader.WriteString(EntityNameOf(this->GetEntity()));
    }
    else
    {
        // The empty string fills the being's place; without it Read would meet the exit entity
        // where it expects a name.
        reader.WriteString(zString());
    }
    reader.WriteEntity(this->exitEntity);
    // Written even when empty, because Read tests for a string at this point to tell whether the
    // last three values follow.
    reader.WriteString(this->exitName);
    reader.WriteBool(this->additive);
    reader.WriteBool(this->forced);
}

void DoTransfer::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // Only the name comes back; whoEntity is filled when Execute looks the name up.
    this->who = reader.ReadString();
    this->exitEntity = reader.ReadEntity();
    // saves made before the exit's name was kept end here
    if (reader.NextIsString())
    {
        this->exitName = reader.ReadString();
        this->additive = reader.ReadBool();
        this->forced = reader.ReadBool();
    }
}

//------------------------------------------------------------------------------
void DoTransfer::SetWho(const zString& w)
{
    z_assert(w.IsValid());
    this->who = w;
}

void DoTransfer::SetExitName(const zString& t)
{
    z_assert(!t.IsEmpty());
    this->exitName = t;
}

void DoTransfer::SetWhoEntity(Game::Entity* w)
{
    z_assert(w);
    this->whoEntity = w;
}

Game::Entity* DoTransfer::GetWhoEntity() const
{
    // This also asserts when the being is only the action's own entity, since Execute does not
    // copy that one into whoEntity.
    z_assert(this->whoEntity.isvalid());
    return this->whoEntity.get_unsafe();
}

void DoTransfer::SetExitEntity(Game::Entity* t)
{
    z_assert(t);
    this->exitEntity = t;
}

Game::Entity* DoTransfer::GetExitEntity() const
{
    z_assert(this->exitEntity.isvalid());
    return this->exitEntity.get_unsafe();
}
}
