#pragma once
//------------------------------------------------------------------------------
//  One running instance per name: a lock file held with flock, and beside it a
//  local socket on which the holder answers requests to raise its main window.
//  Both live in $XDG_RUNTIME_DIR, else in the user's state folder; the name is
//  reduced to letters, digits, '.', '-' and '_' before it becomes a file name.
//
//  The same pair can live in a folder of the caller's (the player's profile):
//  then the lock guards that folder against a second process whatever session
//  or machine it runs in. The kernel drops the lock when the holder ends, so a
//  crash leaves nothing stale. The lock file is only ever a plain file of that
//  folder: a link is not followed, a folder or anything else is refused.
//------------------------------------------------------------------------------
#include <string>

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
// The holder is closing: it answers no more raise requests (its window is going), while the
// claim itself stays until ReleaseInstance. A copy started now finds the claim held and nobody
// to raise, and waits for the end (WaitWhileInstanceCloses). Null is ignored; twice is once.
void StopAnsweringRaises(InstanceLock* lock);

// Waits while another process holds name's claim and is closing: it says so (its window's close
// was handed out) or answers no more (StopAnsweringRaises). Polls, for at most waitMs and no
// longer than a termination signal (TerminationRequested). True when it waited and the claim is
// free now; false at once when the claim is free or its holder answers as a running copy (its
// window of that title raised, unseen or none), and after waitMs or the signal otherwise.
bool WaitWhileInstanceCloses(const char* name, const char* title, int waitMs);

// What the holder of a claim answers when asked to bring its window to the front.
enum class RaiseAnswer
{
    Raised,     // its main window of that title came to the front
    NotRaised,  // it has no window of that title, or nobody answered in time
    Unseen,     // its main window is one that no screen shows (IsMainWindowUnseen): nothing came
                // to the front
};

// Asks the holder of name to bring its main window to the front when it has one with that
// title. Only processes of the same user are asked and answer. holderPid, when given, is set to
// the answering process's id, 0 when nobody answered.
RaiseAnswer AskInstanceToRaise(const char* name, const char* title, int* holderPid = nullptr);

//--- in a folder of the caller's ------------------------------------------------------------
enum class InstanceClaim
{
    Claimed,       // this process holds the folder now
    OtherRunning,  // another process holds it
    BadLockFile,   // the lock file is a folder, a link, no plain file or unreadable; left as it is
    NoLockFile,    // the lock file cannot be made or locked (a folder that cannot be written)
};

// Claims "<folder>/<name>.lock" (the folder must exist; name is used as it stands). Not null
// only when claimed; the holder then answers raise requests on "<folder>/<name>.sock" until
// ReleaseInstance. For the last two outcomes why is one line naming the file and the reason.
InstanceLock* ClaimInstanceIn(const std::string& folder, const std::string& name, InstanceClaim& claim,
                              std::string& why);
// AskInstanceToRaise for the holder of "<folder>/<name>.lock"; only a socket standing in the
// folder itself is asked.
RaiseAnswer AskInstanceToRaiseIn(const std::string& folder, const std::string& name, const char* title,
                                 int* holderPid = nullptr);
// WaitWhileInstanceCloses for "<folder>/<name>.lock".
bool WaitWhileInstanceClosesIn(const std::string& folder, const std::string& name, const char* title, int waitMs);
}
