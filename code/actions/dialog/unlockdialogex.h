#pragma once
//------------------------------------------------------------------------------
//  Actions::UnlockDialogEx: unlocks one dialog and locks every other dialog
//  of its speaker, so that it is the only one the speaker offers. An unknown
//  id stops the program in the game's dialog manager.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/dialog/dialogidaction.h"

namespace Actions
{
class UnlockDialogEx : public DialogIdAction
{
    FOUNDATION_DECLARE_CLASS(UnlockDialogEx);
    MESSAGE_DECLARE_ID;

public:
    UnlockDialogEx();
    ~UnlockDialogEx() override;

    void Execute() override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::UnlockDialogEx);
