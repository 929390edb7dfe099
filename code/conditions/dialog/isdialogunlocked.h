#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsDialogUnLocked: true while the dialog of the id is not locked.
//  Prints its answer on the console at every evaluation, so a script that
//  asks every frame prints every frame.
//
//  Command text: "dialog" (required, not empty). An id the dialog manager
//  does not have stops the program.
//  Main thread only.
//------------------------------------------------------------------------------
#include "conditions/dialog/dialoglockcondition.h"

namespace Conditions
{
class IsDialogUnLocked : public DialogLockCondition
{
    FOUNDATION_DECLARE_CLASS(IsDialogUnLocked);
    MESSAGE_DECLARE_ID;

public:
    IsDialogUnLocked();
    ~IsDialogUnLocked() override;

    bool Evaluate() override;
    using Condition::Evaluate;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::IsDialogUnLocked);
