/*
 * Sends itself as a message to a being found by name, then prints a console line with the being's
 * name and the seconds. ParseArgs or Read fills the fields, Validate reports a missing target to a
 * log, and Execute asserts the same rule before it resolves the name. Nothing here counts the
 * seconds down: time is only carried, saved and printed.
 */
#include "actions/behaviour/dowait.h"

#include "actions/validationreport.h"
#include "kernel/zassert.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::DoWait, "Actions::DoWait", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::DoWait);

namespace Actions
{
//------------------------------------------------------------------------------
DoWait::DoWait() :
    time(0.0),
    additive(false)
{
}

DoWait::~DoWait()
{
}

void DoWait::SetWho(const zString& w)
{
    z_assert(w.IsValid());
    this->who = w;
}

//------------------------------------------------------------------------------
void DoWait::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("who"))
    {
        this->SetWho(args.GetStringArg("who"));
    }
    if (args.HasArg("time"))
    {
        this->time = args.GetFloatArg("time");
    }
    if (args.HasArg("additive"))
    {
        this->additive = args.GetBoolArg("additive");
    }
    VekAction::ParseArgs(args);
}

bool DoWait::Validate(Ptr<Util::InfoLog> log)
{
    ValidationReport report(log, this);
    // An entity or a name is enough, as in AssertValid; here a failure is logged rather than
    // stopping the program.
    report.Check(this->HasEntity() || this->who.IsValid(), "Who", "No valid Who Name!");
    return report.End();
}

void DoWait::AssertValid()
{
    if (!this->HasEntity())
    {
        z_assert(this->who.IsValid());
    }
}

//------------------------------------------------------------------------------
void DoWait::Execute()
{
    this->AssertValid();
    if (this->who.IsValid())
    {
        // The name is looked up on each Execute and wins over an entity set earlier, even when the
        // lookup fails.
        Game::Entity* found = FindLiveEntityByName(this->who);
        if (0 == found)
        {
            return;
        }
        this->SetEntity(found);
    }
    z_assert(this->HasEntity());
    // held: a handler may remove the entity or drop the list holding this action
    Ptr<DoWait> self(this);
    Ptr<Game::Entity> target = this->entity;
    target->HandleMessage(this);
    // the hidden "ActionDummy" a script runs on has no "Name"
    UI::Console::Instance()->Printf("The being who=%s is waiting seconds=%f", EntityNameOf(target).Get(), this->time);
}

//------------------------------------------------------------------------------
void DoWait::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->who);
    // The double narrows to float here, so 0.1 given through SetTime reads back as about
    // 0.1000000015.
    reader.WriteFloat(float(this->time));
}

void DoWait::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->who = reader.ReadString();
    this->time = reader.ReadFloat();
}
}
