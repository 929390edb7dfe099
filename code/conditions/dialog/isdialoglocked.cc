#include "conditions/dialog/isdialoglocked.h"

#include "kernel/zassert.h"
#include "managers/story/vekdialogmanager.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::IsDialogLocked, "Conditions::IsDialogLocked", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsDialogLocked);

namespace Conditions
{
//------------------------------------------------------------------------------
IsDialogLocked::IsDialogLocked()
{
}

IsDialogLocked::~IsDialogLocked()
{
}

//------------------------------------------------------------------------------
void IsDialogLocked::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetDialogId(args.GetStringArg("dialog"));
}

void IsDialogLocked::AssertValid()
{
    z_assert(this->dialogId.IsValid());
}

//------------------------------------------------------------------------------
bool IsDialogLocked::Evaluate()
{
    z_assert(this->dialogId.IsValid());
    const bool locked = Managers::VekDialogManager::Instance()->GetDialogLockedState(this->dialogId);
    UI::Console::Instance()->Printf(locked ? "IsDialogLocked dialog=%s -> TRUE" : "IsDialogLocked dialog=%s -> FALSE", this->dialogId.Get());
    return locked;
}

//------------------------------------------------------------------------------
void IsDialogLocked::Write(Story::ActionReader& reader)
{
    Condition::Write(reader);
    reader.WriteString(this->dialogId);
}

void IsDialogLocked::Read(Story::ActionReader& reader)
{
    Condition::Read(reader);
    this->dialogId = reader.ReadString();
}

//------------------------------------------------------------------------------
void IsDialogLocked::SetDialogId(const zString& s)
{
    z_assert(s.IsValid());
    this->dialogId = s;
}

const zString& IsDialogLocked::GetDialogId() const
{
    return this->dialogId;
}
}
