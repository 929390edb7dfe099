#pragma once
//------------------------------------------------------------------------------
//  zStartupChecker: the checks the application runs before it opens its
//  servers. Is another instance of this application running, can a graphics
//  device be made, can a sound device be opened. A failed check shows its
//  message box itself and tells the caller by its result; the checker never
//  stops the program.
//
//  The single-instance claim is held from CheckAlreadyRunning until the
//  checker is destroyed (the application object owns it for its lifetime).
//  An instance that is closing stops answering raise requests (StopAnswering)
//  but holds its claim to its end; a start that finds it so waits for that end
//  (WaitWhileClosing) instead of taking it for a running copy.
//------------------------------------------------------------------------------
#include "util/zstring.h"

namespace platform
{
struct InstanceLock;
}

class zStartupChecker
{
public:
    zStartupChecker();
    // gives the single-instance claim up
    ~zStartupChecker();

    zStartupChecker(const zStartupChecker&) = delete;
    zStartupChecker& operator=(const zStartupChecker&) = delete;

    // true when another instance runs (the caller must stop): its window, found by
    // windowTitle, is brought to the front (and one line on standard error says so), or the
    // message box is shown when it has none; a window that no screen shows (a copy on a video
    // driver that draws nowhere) is not raised, and one line names the copy's process instead.
    // Once per checker.
    bool CheckAlreadyRunning(const zString& vendorName, const zString& appName, const zString& windowTitle,
                             const zString& caption, const zString& message);
    // Before CheckAlreadyRunning: while another instance holds the claim and is closing (its
    // window's close was handed out, or it answers no more), waits for its end, at most waitMs
    // and no longer than a termination signal. True when it waited and the claim is free now;
    // false at once when it is free or the other instance answers as a running one (its window,
    // found by windowTitle, raised or not there).
    bool WaitWhileClosing(const zString& vendorName, const zString& appName, const zString& windowTitle,
                          int waitMs);
    // The line that tells a player why no window of this start came, once the running copy
    // answered (running says which copy, e.g. "a copy already runs"): its window brought to the
    // front, or (unseen) none on any screen, naming its process. One text for the instance
    // check here and the profile's in the application.
    static zString RaisedCopyNotice(const zString& running, bool unseen, int holderPid);
    // This instance is closing: raise requests get no answer from now on; the claim stays.
    void StopAnswering();
    // true when a graphics device can be made; otherwise the message box, or, without a
    // display to show one on, one line on standard error saying why ("<why>; <caption> does not
    // start", kept as GetDisplayProblem)
    bool CheckDirect3D(const zString& caption, const zString& message);
    // the line of the last CheckDirect3D that found no display; empty otherwise
    const zString& GetDisplayProblem() const { return this->displayProblem; }
    // true when a sound device can be opened; otherwise the message box
    bool CheckDirectSound(const zString& caption, const zString& message);

private:
    platform::InstanceLock* globalMutex;   // owned; the claim of being (or finding) the running instance
    zString displayProblem;
};
