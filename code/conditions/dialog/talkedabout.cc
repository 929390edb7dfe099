/*
 * Asks the dialog manager for the status of one take, identified by dialog id and take id
 * together. The setters refuse empty ids but Read() stores what it gets, so Evaluate() validates
 * both before each query. The answer is fetched anew every time; only the two ids are kept and
 * saved.
 */
#include "conditions/dialog/talkedabout.h"

#include "kernel/zassert.h"
#include "managers/story/vekdialogmanager.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::TalkedAbout, "Conditions::TalkedAbout", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::TalkedAbout);

namespace Conditions
{
//------------------------------------------------------------------------------
TalkedAbout::TalkedAbout()
{
}

TalkedAbout::~TalkedAbout()
{
}

//------------------------------------------------------------------------------
void TalkedAbout::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetDialogId(args.GetStringArg("dialogId"));
    this->SetTakeId(args.GetStringArg("takeId"));
}

void TalkedAbout::AssertValid()
{
    z_assert2(this->dialogId.IsValid(), "TalkedAbout: Empty Dialog Id!");
    z_assert2(this->takeId.IsValid(), "TalkedAbout: Empty Take Id!");
}

//------------------------------------------------------------------------------
bool TalkedAbout::Evaluate()
{
    this->AssertValid();
    Managers::VekDialogManager* manager = Managers::VekDialogManager::Instance();
    // The status is asked for only once the take is known to exist. A misspelt id thus ends in an
    // error naming both ids, rather than passing for a take that has not been played.
    if (!manager->HasTakeState(this->dialogId, this->takeId))
    {
        FatalError("TalkedAbout: Cannot find Take '%s' in Dialog '%s'!!!", this->takeId.Get(), this->dialogId.Get());
    }
    return manager->GetDialogState(this->dialogId, this->takeId);
}

//------------------------------------------------------------------------------
void TalkedAbout::Write(Story::ActionReader& reader)
{
    Condition::Write(reader);
    // Both ids are plain strings, so the order must stay the same here and in Read(). Changing it
    // on one side only would load each id into the other's field, and the checks for empty ids
    // would not notice.
    reader.WriteString(this->dialogId);
    reader.WriteString(this->takeId);
}

void TalkedAbout::Read(Story::ActionReader& reader)
{
    Condition::Read(reader);
    this->dialogId = reader.ReadString();
    this->takeId = reader.ReadString();
}

//------------------------------------------------------------------------------
void TalkedAbout::SetDialogId(const zString& s)
{
    z_assert(s.IsValid());
    this->dialogId = s;
}

const zString& TalkedAbout::GetDialogId() const
{
    return this->dialogId;
}

void TalkedAbout::SetTakeId(const zString& s)
{
    z_assert(s.IsValid());
    this->takeId = s;
}

const zString& TalkedAbout::GetTakeId() const
{
    return this->takeId;
}
}
