#pragma once
//------------------------------------------------------------------------------
//  One running instance per name: a lock file held with flock, and beside it a
//  local socket on which the holder answers requests to raise its main window.
//  Both live in $XDG_RUNTIME_DIR, else in the user's state folder; the name is
//  reduced to letters, digits, '.', '-' and '_' before it becomes a file name.
//------------------------------------------------------------------------------

namespace platform
{
struct InstanceLock;

// Opens the lock of name. When no other process holds it, this process now does and answers
// raise requests until ReleaseInstance; otherwise otherRunning is set and the result holds
// nothing. Null only when the lock file cannot be made or locked (then nothing is known of
// another instance; the reason is on standard error).
InstanceLock* ClaimInstance(const char* name, bool& otherRunning);
// Gives the claim up; null is ignored.
void ReleaseInstance(InstanceLock* lock);

// Asks the holder of name to bring its main window to the front when it has one with that
// title. True when it answered that it did; false when nobody answered in time or it has no
// such window. Only processes of the same user are asked and answered.
bool AskInstanceToRaise(const char* name, const char* title);
}
