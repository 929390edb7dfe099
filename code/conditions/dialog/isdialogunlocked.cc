#include "conditions/dialog/isdialogunlocked.h"

#include "kernel/zassert.h"
#include "managers/story/vekdialogmanager.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::IsDialogUnLocked, "Conditions::IsDialogUnLocked", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsDialogUnLocked);

namespace Conditions
{
//------------------------------------------------------------------------------
IsDialogUnLocked::IsDialogUnLocked()
{
}

IsDialogUnLocked::~IsDialogUnLocked()
{
}

//------------------------------------------------------------------------------
void IsDialogUnLocked::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetDialogId(args.GetStringArg("dialog"));
}

void IsDialogUnLocked::AssertValid()
{
    z_assert(this->dialogId.IsValid());
}

//------------------------------------------------------------------------------
bool IsDialogUnLocked::Evaluate()
{
    z_assert(this->dialogId.IsValid());
    const bool locked = Managers::VekDialogManager::Instance()->GetDialogLockedState(this->dialogId);
    UI::Console::Instance()->Printf(locked ? "IsDialogUnlocked dialog=%s -> FALSE" : "IsDialogUnlocked dialog=%s -> TRUE", this->dialogId.Get());
    return !locked;
}

//------------------------------------------------------------------------------
void IsDialogUnLocked::Write(Story::ActionReader& reader)
{
    Condition::Write(reader);
    reader.WriteString(this->dialogId);
}

void IsDialogUnLocked::Read(Story::ActionReader& reader)
{
    Condition::Read(reader);
    this->dialogId = reader.ReadString();
}

//------------------------------------------------------------------------------
void IsDialogUnLocked::SetDialogId(const zString& s)
{
    z_assert(s.IsValid());
    this->dialogId = s;
}

const zString& IsDialogUnLocked::GetDialogId() const
{
    return this->dialogId;
}
}
