/*
 * Passes the dialog's locked state on unchanged as the answer and supplies the console line for
 * each outcome.
 */
#include "conditions/dialog/isdialoglocked.h"

// Built on the lock conditions' code base, typed as a plain condition.
FOUNDATION_IMPLEMENT_CLASS(Conditions::IsDialogLocked, "Conditions::IsDialogLocked", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsDialogLocked);

namespace Conditions
{
//------------------------------------------------------------------------------
IsDialogLocked::IsDialogLocked() :
    DialogLockCondition("IsDialogLocked dialog=%s -> TRUE", "IsDialogLocked dialog=%s -> FALSE")
{
}

IsDialogLocked::~IsDialogLocked()
{
}

//------------------------------------------------------------------------------
bool IsDialogLocked::Evaluate()
{
    // A locked dialog gives true, in step with the line that ends in "-> TRUE".
    return this->IsLocked();
}
}
