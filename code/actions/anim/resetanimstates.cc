#include "actions/anim/resetanimstates.h"

#include "actions/validationreport.h"
#include "kernel/zassert.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::ResetAnimStates, "Actions::ResetAnimStates", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::ResetAnimStates);

namespace Actions
{
//------------------------------------------------------------------------------
ResetAnimStates::ResetAnimStates()
{
}

ResetAnimStates::~ResetAnimStates()
{
}

//------------------------------------------------------------------------------
void ResetAnimStates::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
    }
    VekAction::ParseArgs(args);
}

bool ResetAnimStates::Validate(Ptr<Util::InfoLog> log)
{
    ValidationReport report(log, this);
    report.Check(this->HasEntity() || this->who.IsValid(), "Who", "No valid Target Name!");
    return report.End();
}

void ResetAnimStates::AssertValid()
{
    if (!this->HasEntity())
    {
        z_assert(this->who.IsValid());
    }
}

//------------------------------------------------------------------------------
//  The being is held: a handler may remove it.
//------------------------------------------------------------------------------
void ResetAnimStates::Execute()
{
    this->AssertValid();
    if (this->who.IsValid())
    {
        Game::Entity* named = FindLiveEntityByName(this->who);
        if (!named)
        {
            return;
        }
        this->SetEntity(named);
    }
    Ptr<Game::Entity> being = this->GetEntity();
    being->HandleMessage(this);
}

//------------------------------------------------------------------------------
void ResetAnimStates::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->who);
}

void ResetAnimStates::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->who = reader.ReadString();
}

void ResetAnimStates::SetWho(const zString& s)
{
    z_assert(s.IsValid());
    this->who = s;
}
}
