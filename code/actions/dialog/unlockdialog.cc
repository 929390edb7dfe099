#include "actions/dialog/unlockdialog.h"

#include "kernel/zassert.h"
#include "managers/dialogmanager.h"
#include "ui/console.h"

// Built on the dialog-id actions' code base, typed as a plain game action.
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
void UnlockDialog::Execute()
{
    z_assert(this->dialogId.IsValid());
    Managers::DialogManager::Instance()->SetDialogLockedState(this->dialogId, false);
    UI::Console::Instance()->Printf("UnlockDialog dialog=%s", this->dialogId.Get());
}
}
