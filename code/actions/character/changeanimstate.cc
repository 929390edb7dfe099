/*
 * Sends itself as a message to the being whose animation is to change. The target is either an
 * entity set on the action beforehand or a name looked up in Execute, and the name wins over the
 * entity. Validate reports missing values to a log, while AssertValid, called first in Execute,
 * asserts the same conditions.
 */
#include "actions/character/changeanimstate.h"

#include "actions/validationreport.h"
#include "kernel/zassert.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::ChangeAnimState, "Actions::ChangeAnimState", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::ChangeAnimState);

namespace Actions
{
//------------------------------------------------------------------------------
ChangeAnimState::ChangeAnimState() :
    hasWho(false)
{
}

ChangeAnimState::~ChangeAnimState()
{
}

//------------------------------------------------------------------------------
void ChangeAnimState::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
        // Records that the argument was there, even if its text is empty; Write goes by this flag
        // and not by the name.
        this->hasWho = true;
    }
    this->newState = args.GetStringArg("new");
    if (args.HasArg("state"))
    {
        this->state = args.GetStringArg("state");
    }
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
bool ChangeAnimState::Validate(Ptr<Util::InfoLog> log)
{
    ValidationReport report(log, this);
    // One target is enough: an action with an entity passes without a name, and the other way
    // round.
    report.Check(this->HasEntity() || this->who.IsValid(), "Who", "No valid Target Name!");
    report.Check(this->state.IsValid(), "State", "No valid State Name!");
    report.Check(this->newState.IsValid(), "New", "No valid State Name!");
    return report.End();
}

void ChangeAnimState::AssertValid()
{
    if (!this->HasEntity())
    {
        z_assert(this->who.IsValid());
    }
    z_assert(this->state.IsValid());
    z_assert(this->newState.IsValid());
}

//------------------------------------------------------------------------------
void ChangeAnimState::Execute()
{
    this->AssertValid();
    if (this->who.IsValid())
    {
        Game::Entity* being = FindLiveEntityByName(this->who);
        if (!being)
        {
            // An entity set before, if there is one, is not used in place of the name that was not
            // found.
            return;
        }
        this->SetEntity(being);
    }
    z_assert(this->HasEntity());
    z_assert(this->state.IsValid());
    z_assert(this->newState.IsValid());
    this->GetEntity()->HandleMessage(this);
}

//------------------------------------------------------------------------------
void ChangeAnimState::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    // The flag precedes the name so that Read knows whether a who follows; with the flag false,
    // the next string is already the new animation.
    reader.WriteBool(this->hasWho);
    if (this->hasWho)
    {
        reader.WriteString(this->who);
    }
    reader.WriteString(this->newState);
    reader.WriteString(this->state);
}

void ChangeAnimState::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->hasWho = reader.ReadBool();
    if (this->hasWho)
    {
        this->who = reader.ReadString();
    }
    this->newState = reader.ReadString();
    this->state = reader.ReadString();
}

//------------------------------------------------------------------------------
void ChangeAnimState::SetWho(const zString& w)
{
    z_assert(w.IsValid());
    this->who = w;
    // Set together with the name, since Write would otherwise leave the name out.
    this->hasWho = true;
}

void ChangeAnimState::SetNewState(const zString& w)
{
    z_assert(w.IsValid());
    this->newState = w;
}

void ChangeAnimState::SetState(const zString& w)
{
    z_assert(w.IsValid());
    this->state = w;
}
}
