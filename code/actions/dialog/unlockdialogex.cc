#include "actions/dialog/unlockdialogex.h"

#include "kernel/zassert.h"
#include "managers/story/vekdialogmanager.h"
#include "ui/console.h"

// Built on the dialog-id actions' code base, typed as a plain game action.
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
void UnlockDialogEx::Execute()
{
    z_assert(this->dialogId.IsValid());
    Managers::VekDialogManager::Instance()->UnlockDialogExclusive(this->dialogId);
    UI::Console::Instance()->Printf("UnlockDialogEx dialog=%s", this->dialogId.Get());
}
}
