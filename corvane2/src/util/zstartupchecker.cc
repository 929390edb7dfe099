#include "util/zstartupchecker.h"

#include "kernel/zassert.h"
#include "platform/sys/deviceprobe.h"
#include "platform/sys/messagebox.h"
#include "platform/sys/singleinstance.h"

#include <string>

namespace
{
void ShowError(const zString& caption, const zString& message)
{
    platform::ShowMessageBox(caption.Get(), message.Get(), platform::MessageBoxIcon::Error);
}

zString InstanceName(const zString& vendorName, const zString& appName)
{
    zString name = vendorName;
    name.Append("_");
    name.Append(appName);
    return name;
}
}

//------------------------------------------------------------------------------
zStartupChecker::zStartupChecker() :
    globalMutex(nullptr)
{
}

zStartupChecker::~zStartupChecker()
{
    if (this->globalMutex)
    {
        platform::ReleaseInstance(this->globalMutex);
        this->globalMutex = nullptr;
    }
}

bool zStartupChecker::CheckAlreadyRunning(const zString& vendorName, const zString& appName,
                                          const zString& windowTitle, const zString& caption,
                                          const zString& message)
{
    z_assert(0 == this->globalMutex);

    const zString name = InstanceName(vendorName, appName);
    bool otherRunning = false;
    this->globalMutex = platform::ClaimInstance(name.Get(), otherRunning);
    if (!otherRunning)
    {
        // a claim that could not be made at all counts as the only instance
        return false;
    }
    int holderPid = 0;
    switch (platform::AskInstanceToRaise(name.Get(), windowTitle.Get(), &holderPid))
    {
        case platform::RaiseAnswer::Raised:
            // nothing on the screen tells a start from a terminal (or one without a desktop to
            // show the window on) why no new window came
            platform::PrintNotice(caption.Get(), RaisedCopyNotice("a copy already runs", false, holderPid).Get());
            break;
        case platform::RaiseAnswer::Unseen:
        {
            // a copy started on a driver that draws nowhere plays on where nobody sees it: the
            // player learns which process to end, not that a window came to the front
            platform::PrintNotice(caption.Get(), RaisedCopyNotice("a copy already runs", true, holderPid).Get());
            break;
        }
        case platform::RaiseAnswer::NotRaised:
            ShowError(caption, message);
            break;
    }
    return true;
}

zString zStartupChecker::RaisedCopyNotice(const zString& running, bool unseen, int holderPid)
{
    zString line;
    if (unseen)
    {
        line.Format("%s without a window on any screen (process %d); end it to start another", running.Get(),
                    holderPid);
    }
    else
    {
        line.Format("%s; its window was brought to the front", running.Get());
    }
    return line;
}

bool zStartupChecker::WaitWhileClosing(const zString& vendorName, const zString& appName,
                                       const zString& windowTitle, int waitMs)
{
    return platform::WaitWhileInstanceCloses(InstanceName(vendorName, appName).Get(), windowTitle.Get(), waitMs);
}

void zStartupChecker::StopAnswering()
{
    platform::StopAnsweringRaises(this->globalMutex);
}

bool zStartupChecker::CheckDirect3D(const zString& caption, const zString& message)
{
    this->displayProblem.Delete();
    std::string noDisplay;
    if (platform::ProbeGraphicsDevice(&noDisplay))
    {
        return true;
    }
    if (!noDisplay.empty())
    {
        // without a display no box can be shown, and a start from a terminal learns why at once
        this->displayProblem.Format("%s; %s does not start", noDisplay.c_str(), caption.Get());
        platform::PrintNotice(caption.Get(), this->displayProblem.Get());
        return false;
    }
    ShowError(caption, message);
    return false;
}

bool zStartupChecker::CheckDirectSound(const zString& caption, const zString& message)
{
    if (platform::ProbeAudioDevice())
    {
        return true;
    }
    ShowError(caption, message);
    return false;
}
