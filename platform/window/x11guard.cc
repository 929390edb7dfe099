#include "platform/window/x11guard.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace platform
{
namespace
{
std::atomic<bool> windowLost{false};
::Window guardedWindow = 0;
Display* guardedDisplay = nullptr;
XErrorHandler previousHandler = nullptr;
bool installed = false;

void ReportLoss(const char* why)
{
    if (!windowLost.exchange(true))
    {
        std::fprintf(stderr, "platform: the window is gone (%s): the program ends as a close ends it\n", why);
    }
}

// An error that names the guarded window, or any window or drawable once it is gone (the GL
// driver's drawables of it), is the window's loss; the rest is not ours to judge.
int OnXError(Display* display, XErrorEvent* error)
{
    const bool aboutWindow = (BadWindow == error->error_code) || (BadDrawable == error->error_code);
    if ((aboutWindow && ((error->resourceid == guardedWindow) || windowLost)) ||
        (windowLost && (error->resourceid == guardedWindow)))
    {
        ReportLoss("another program destroyed it");
        return 0;
    }
    if (windowLost)
    {
        // the GL driver's own requests on the lost window (its extension's error codes)
        return 0;
    }
    return previousHandler ? previousHandler(display, error) : 0;
}

// Called before Xlib gives the connection up; returning from the exit handler below keeps the
// program running, the connection dead.
int OnXIOError(Display* /*display*/)
{
    ReportLoss("the connection to the display was lost");
    return 0;
}

void OnXIOErrorExit(Display* /*display*/, void* /*data*/)
{
    ReportLoss("the connection to the display was lost");
}
}

void GuardX11Window(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || (SDL_SYSWM_X11 != info.subsystem))
    {
        return;
    }
    guardedWindow = info.info.x11.window;
    guardedDisplay = info.info.x11.display;
    windowLost = false;
    if (!installed)
    {
        installed = true;
        previousHandler = XSetErrorHandler(OnXError);
        XSetIOErrorHandler(OnXIOError);
        XSetIOErrorExitHandler(info.info.x11.display, OnXIOErrorExit, nullptr);
    }
}

void SettleX11Window()
{
    if (guardedDisplay)
    {
        XSync(guardedDisplay, False);
        guardedDisplay = nullptr;
    }
}

bool X11WindowLost()
{
    return windowLost;
}
}
