#include "actions/dialog/lockdialog.h"

#include "kernel/zassert.h"
#include "managers/dialogmanager.h"
#include "ui/console.h"

// Built on the dialog-id actions' code base, typed as a plain game action.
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
void LockDialog::Execute()
{
    z_assert(this->dialogId.IsValid());
    Managers::DialogManager::Instance()->SetDialogLockedState(this->dialogId, true);
    UI::Console::Instance()->Printf("LockDialog dialog=%s", this->dialogId.Get());
}
}
