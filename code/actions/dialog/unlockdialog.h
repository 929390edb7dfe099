#pragma once
//------------------------------------------------------------------------------
//  Actions::UnlockDialog: unlocks a dialog by its id, so that its speaker
//  may offer it again. An unknown id stops the program in the dialog
//  manager.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/dialog/dialogidaction.h"

namespace Actions
{
class UnlockDialog : public DialogIdAction
{
    FOUNDATION_DECLARE_CLASS(UnlockDialog);
    MESSAGE_DECLARE_ID;

public:
    UnlockDialog();
    ~UnlockDialog() override;

    void Execute() override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::UnlockDialog);
