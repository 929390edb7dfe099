/*
 * Turns two entities, each given directly or by name, into one walk message sent to the first with
 * the position of the second. Arguments, setters or a save fill the fields; Execute then resolves
 * the names, stores the entities it finds in the action and copies the walk's options into the
 * message. A name that finds nobody ends Execute before the message is sent. Write and Read must
 * keep the same field order, with the later fields last.
 */
#include "actions/character/movetoposition.h"

#include "actions/validationreport.h"
#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "msg/behaviour/gotoposition.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::MoveToPosition, "Actions::MoveToPosition", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::MoveToPosition);

namespace Actions
{
//------------------------------------------------------------------------------
MoveToPosition::MoveToPosition() :
    dist(0.2f),
    stopmove(false),
    fast(false),
    additive(false),
    keep(true)
{
}

MoveToPosition::~MoveToPosition()
{
}

//------------------------------------------------------------------------------
void MoveToPosition::ParseArgs(const Util::CmdLineArgs& args)
{
    // Each argument here is optional: a missing one leaves its field as it was, so a new action
    // without "dist" walks with 0.2.
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
    }
    if (args.HasArg("target"))
    {
        this->target = args.GetStringArg("target");
    }
    if (args.HasArg("dist"))
    {
        this->dist = args.GetFloatArg("dist");
    }
    if (args.HasArg("stopmove"))
    {
        this->stopmove = args.GetBoolArg("stopmove");
    }
    if (args.HasArg("fast"))
    {
        this->fast = args.GetBoolArg("fast");
    }
    if (args.HasArg("keep"))
    {
        this->keep = args.GetBoolArg("keep");
    }
    if (args.HasArg("additive"))
    {
        this->additive = args.GetBoolArg("additive");
    }
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
bool MoveToPosition::Validate(Ptr<Util::InfoLog> log)
{
    ValidationReport report(log, this);
    report.Check(this->HasEntity() || this->who.IsValid(), "Who", "No valid Who Name!");
    report.Check(this->targetEntity.isvalid() || this->target.IsValid(), "Target", "No valid Target Name!");
    return report.End();
}

void MoveToPosition::AssertValid()
{
    if (!this->HasEntity())
    {
        z_assert(this->who.IsValid());
    }
    if (!this->targetEntity.isvalid())
    {
        z_assert(this->target.IsValid());
    }
}

//------------------------------------------------------------------------------
//  The person is held here: the walk's handler may remove it from the world.
//------------------------------------------------------------------------------
void MoveToPosition::Execute()
{
    this->AssertValid();
    // The name wins over an entity set earlier; without a name that entity is used.
    if (this->who.IsValid())
    {
        Game::Entity* found = FindLiveEntityByName(this->who);
        if (!found)
        {
            return;
        }
        this->SetEntity(found);
    }
    z_assert(this->HasEntity());
    // Here the order is reversed: a target entity already held is used and the name is not looked
    // up. An entity found once stays for later runs.
    if (!this->targetEntity.isvalid())
    {
        z_assert(this->target.IsValid());
        Game::Entity* found = FindLiveEntityByName(this->target);
        if (!found)
        {
            // The being found by who is already stored in the action at this point; only the walk
            // is left out.
            return;
        }
        this->targetEntity = found;
    }
    z_assert((this->HasEntity()) && (this->targetEntity.isvalid()));
    z_assert(this->targetEntity->HasAttr(Attr::Transform));
    Ptr<Game::Entity> being = this->GetEntity();
    // Held like the being, because its name is still read after the handler has run.
    Ptr<Game::Entity> goal = this->targetEntity;
    Ptr<Message::GotoPosition> msg = Message::GotoPosition::Create();
    // Only the target's position at this moment goes into the message, not the target itself.
    msg->position = goal->GetMatrix44(Attr::Transform).translation();
    msg->distance = this->dist;
    msg->stopmove = this->stopmove;
    msg->fast = this->fast;
    msg->additive = this->additive;
    msg->keep = this->keep;
    being->HandleMessage(msg);
    UI::Console::Instance()->Printf("The being who=%s is moving to target=%s", being->GetString(Attr::Name).Get(),
                                    goal->GetString(Attr::Name).Get());
}

//------------------------------------------------------------------------------
void MoveToPosition::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->who);
    reader.WriteEntity(this->targetEntity);
    reader.WriteFloat(this->dist);
    reader.WriteBool(this->stopmove);
    reader.WriteBool(this->fast);
    // The target's name, additive and keep stand after the older fields, so that Read can tell by
    // the next value's type whether they are there.
    reader.WriteString(this->target);
    reader.WriteBool(this->additive);
    reader.WriteBool(this->keep);
}

void MoveToPosition::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->who = reader.ReadString();
    this->targetEntity = reader.ReadEntity();
    this->dist = reader.ReadFloat();
    this->stopmove = reader.ReadBool();
    this->fast = reader.ReadBool();
    // saves made before the target's name was kept end here
    if (reader.NextIsString())
    {
        // The name stands for all three: when it is there, both bools must follow. Without it a
        // new action keeps additive false and keep true.
        this->target = reader.ReadString();
        this->additive = reader.ReadBool();
        this->keep = reader.ReadBool();
    }
}

//------------------------------------------------------------------------------
void MoveToPosition::SetWho(const zString& w)
{
    z_assert(w.IsValid());
    this->who = w;
}

void MoveToPosition::SetTarget(const zString& t)
{
    z_assert(!t.IsEmpty());
    this->target = t;
}

Game::Entity* MoveToPosition::GetTargetEntity() const
{
    // To be called only once a target entity is set or found; the pointer returned does not hold
    // it.
    z_assert(this->targetEntity.isvalid());
    return this->targetEntity.get_unsafe();
}
}
