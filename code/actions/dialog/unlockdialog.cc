#include "actions/dialog/unlockdialog.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/dialogmanager.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::UnlockDialog, "Actions::UnlockDialog", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::UnlockDialog);

namespace Actions
{
//------------------------------------------------------------------------------
UnlockDialog::UnlockDialog()
{
}

UnlockDialog::~UnlockDialog()
{
}

//------------------------------------------------------------------------------
void UnlockDialog::ParseArgs(const Util::CmdLineArgs& args)
{
    this->dialogId = GetRequiredStringArg(args, "dialog");
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void UnlockDialog::AssertValid()
{
    z_assert(this->dialogId.IsValid());
}

//------------------------------------------------------------------------------
void UnlockDialog::Execute()
{
    z_assert(this->dialogId.IsValid());
    Managers::DialogManager::Instance()->SetDialogLockedState(this->dialogId, false);
    UI::Console::Instance()->Printf("UnlockDialog dialog=%s", this->dialogId.Get());
}

//------------------------------------------------------------------------------
void UnlockDialog::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->dialogId);
}

void UnlockDialog::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->dialogId = reader.ReadString();
}

//------------------------------------------------------------------------------
void UnlockDialog::SetDialog(const zString& s)
{
    z_assert(s.IsValid());
    this->dialogId = s;
}

//------------------------------------------------------------------------------
const zString& UnlockDialog::GetDialog() const
{
    return this->dialogId;
}
}
