#pragma once
//------------------------------------------------------------------------------
//  Actions::LockDialog: locks a dialog by its id, so that its speaker no
//  longer offers it. A dialog that runs goes on: the lock only affects later
//  starts. An unknown id stops the program in the dialog manager.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/dialog/dialogidaction.h"

namespace Actions
{
class LockDialog : public DialogIdAction
{
    FOUNDATION_DECLARE_CLASS(LockDialog);
    MESSAGE_DECLARE_ID;

public:
    LockDialog();
    ~LockDialog() override;

    void Execute() override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::LockDialog);
