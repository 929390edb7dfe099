/*
 * Answers with the opposite of the dialog's locked state, so its locked line says FALSE and its
 * unlocked line TRUE.
 */
#include "conditions/dialog/isdialogunlocked.h"

// Built on the lock conditions' code base, typed as a plain condition.
FOUNDATION_IMPLEMENT_CLASS(Conditions::IsDialogUnLocked, "Conditions::IsDialogUnLocked", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsDialogUnLocked);

namespace Conditions
{
//------------------------------------------------------------------------------
IsDialogUnLocked::IsDialogUnLocked() :
    DialogLockCondition("IsDialogUnlocked dialog=%s -> FALSE", "IsDialogUnlocked dialog=%s -> TRUE")
{
}

IsDialogUnLocked::~IsDialogUnLocked()
{
}

//------------------------------------------------------------------------------
bool IsDialogUnLocked::Evaluate()
{
    // For a locked dialog IsLocked() prints "-> FALSE" and returns true; the negation makes the
    // answer match the line.
    return !this->IsLocked();
}
}
