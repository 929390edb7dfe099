#include "actions/dialog/unlockdialogex.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/story/vekdialogmanager.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::UnlockDialogEx, "Actions::UnlockDialogEx", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::UnlockDialogEx);

namespace Actions
{
//------------------------------------------------------------------------------
UnlockDialogEx::UnlockDialogEx()
{
}

UnlockDialogEx::~UnlockDialogEx()
{
}

//------------------------------------------------------------------------------
void UnlockDialogEx::ParseArgs(const Util::CmdLineArgs& args)
{
    this->dialogId = GetRequiredStringArg(args, "dialog");
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void UnlockDialogEx::AssertValid()
{
    z_assert(this->dialogId.IsValid());
}

//------------------------------------------------------------------------------
void UnlockDialogEx::Execute()
{
    z_assert(this->dialogId.IsValid());
    Managers::VekDialogManager::Instance()->UnlockDialogExclusive(this->dialogId);
    UI::Console::Instance()->Printf("UnlockDialogEx dialog=%s", this->dialogId.Get());
}

//------------------------------------------------------------------------------
void UnlockDialogEx::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->dialogId);
}

void UnlockDialogEx::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->dialogId = reader.ReadString();
}

//------------------------------------------------------------------------------
void UnlockDialogEx::SetDialog(const zString& s)
{
    z_assert(s.IsValid());
    this->dialogId = s;
}

//------------------------------------------------------------------------------
const zString& UnlockDialogEx::GetDialog() const
{
    return this->dialogId;
}
}
