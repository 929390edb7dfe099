#include "actions/dialog/lockdialog.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/dialogmanager.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::LockDialog, "Actions::LockDialog", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::LockDialog);

namespace Actions
{
//------------------------------------------------------------------------------
LockDialog::LockDialog()
{
}

LockDialog::~LockDialog()
{
}

//------------------------------------------------------------------------------
void LockDialog::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetDialog(GetRequiredStringArg(args, "dialog"));
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void LockDialog::AssertValid()
{
    z_assert(this->dialogId.IsValid());
}

//------------------------------------------------------------------------------
void LockDialog::Execute()
{
    z_assert(this->dialogId.IsValid());
    Managers::DialogManager::Instance()->SetDialogLockedState(this->dialogId, true);
    UI::Console::Instance()->Printf("LockDialog dialog=%s", this->dialogId.Get());
}

//------------------------------------------------------------------------------
void LockDialog::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->dialogId);
}

void LockDialog::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->dialogId = reader.ReadString();
}

//------------------------------------------------------------------------------
void LockDialog::SetDialog(const zString& s)
{
    z_assert(s.IsValid());
    this->dialogId = s;
}

//------------------------------------------------------------------------------
const zString& LockDialog::GetDialog() const
{
    return this->dialogId;
}
}
