/*
 * Links a platform window to the registered window event handlers. OpenWindow makes the window,
 * stores its handle in the environment and registers an input event handler; CloseWindow removes
 * that handler and destroys the window. Trigger drains the waiting messages into WindowProc, which
 * turns them into zWindowEvent notifications and calls the On... hooks. A new window counts as
 * minimized, and AdjustWindowStyle needs that state, so the usual order is OpenWindow,
 * AdjustWindowStyle, RestoreWindow, with MinimizeWindow before any later change of style.
 */
#include "gfx2/zwin32windowhandler.h"

#include "gfx2/zwindowevent.h"
#include "gfx2/zwindoweventhandler.h"
#include "input/zinputeventhandler.h"
#include "kernel/zassert.h"
#include "kernel/zenv.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "platform/window/window.h"


//------------------------------------------------------------------------------
zWin32WindowHandler::zWin32WindowHandler() :
    hWnd(nullptr),
    inputEventHandler(nullptr)
{
}

zWin32WindowHandler::~zWin32WindowHandler()
{
    // The base destructor asserts that the window is closed, and it runs after this one, so an
    // open window has to be closed here.
    if (this->windowOpen)
    {
        this->CloseWindow();
    }
}

//------------------------------------------------------------------------------
bool zWin32WindowHandler::OpenWindow()
{
    z_assert(!this->windowOpen);
    this->hWnd = platform::CreateMainWindow(this->displayMode.GetWindowTitle());
    if (!this->hWnd)
    {
        // no display, or one that went away since the start-up checks: the owner ends the
        // start (the platform layer put the reason on standard error)
        LogPrintf("zWin32WindowHandler: the window could not be made\n");
        return false;
    }

    // The native handle is stored under a fixed path, so it can be found by name without going
    // through this object.
    zEnv* env = static_cast<zEnv*>(zKernelServer::Instance()->New("zenv", "/sys/env/hwnd"));
    env->SetHandle(platform::WindowToHandle(this->hWnd));

    // the input server must exist by the time the first events are pumped
    this->inputEventHandler = new zInputEventHandler;
    // The list takes a reference of its own besides the one this object keeps. CloseWindow gives
    // back both: RemoveEventHandler drops the list's and the Release after it drops this one.
    this->AddEventHandler(this->inputEventHandler);

    this->windowOpen = true;
    // AdjustWindowStyle asserts this state, so the style can be set before the window is first
    // shown; RestoreWindow clears the flag.
    this->windowMinimized = true;
    return true;
}

void zWin32WindowHandler::CloseWindow()
{
    z_assert(this->windowOpen);
    if (this->inputEventHandler)
    {
        // Removal must come before the final Release, since a handler destroyed while still
        // registered trips the assert in its destructor. RemoveEventHandler also asserts that no
        // notification is running, so the window must not be closed from inside an OnEvent call.
        this->RemoveEventHandler(this->inputEventHandler);
        this->inputEventHandler->Release();
        this->inputEventHandler = nullptr;
    }
    if (this->hWnd)
    {
        platform::DestroyMainWindow(this->hWnd);
        this->hWnd = nullptr;
        this->windowOpen = false;
    }
}

void zWin32WindowHandler::AdjustWindowStyle()
{
    z_assert(this->hWnd);
    z_assert(this->windowOpen);
    z_assert(this->windowMinimized);
    // Every type but Fullscreen gets the Windowed style, AlwaysOnTop included; staying on top is
    // asked for in RestoreWindow through the last argument of PlaceWindow.
    const bool fullscreen = (this->displayMode.GetType() == zDisplayMode2::Fullscreen);
    platform::SetWindowStyle(this->hWnd, fullscreen ? platform::WindowStyle::Popup : platform::WindowStyle::Windowed);
}

void zWin32WindowHandler::RestoreWindow()
{
    z_assert(this->hWnd);
    z_assert(this->windowOpen);
    // The title is set again because displayMode may have changed since the window was made.
    platform::SetWindowTitle(this->hWnd, this->displayMode.GetWindowTitle());
    platform::RestoreWindow(this->hWnd);

    // the platform's sizes are client-area sizes already, so the mode's size is used as it is
    const zDisplayMode2::Type type = this->displayMode.GetType();
    int x = 0;
    int y = 0;
    // A fullscreen window goes to (0, 0) and the position stored in the mode is ignored; the other
    // types use that position.
    if (type != zDisplayMode2::Fullscreen)
    {
        x = this->displayMode.GetXPos();
        y = this->displayMode.GetYPos();
    }
    platform::PlaceWindow(this->hWnd, x, y, this->displayMode.GetWidth(), this->displayMode.GetHeight(),
                          type == zDisplayMode2::AlwaysOnTop);
    this->windowMinimized = false;
}

void zWin32WindowHandler::MinimizeWindow()
{
    z_assert(this->hWnd);
    z_assert(this->windowOpen);
    // A second call while already minimized does nothing.
    if (!this->windowMinimized)
    {
        platform::MinimizeWindow(this->hWnd);
        this->windowMinimized = true;
    }
}

bool zWin32WindowHandler::Trigger()
{
    if (this->hWnd)
    {
        platform::WindowMessage msg;
        // The whole queue is emptied in one call, and each message is fully handled before the
        // next is taken. Accepting a close request does not break the loop: the messages behind it
        // are still delivered, and only then does the result turn false to tell the caller to
        // stop.
        while (platform::PeekWindowMessage(this->hWnd, msg))
        {
            this->WindowProc(msg);
        }
    }
    return !this->quitRequested;
}

platform::Window* zWin32WindowHandler::GetHwnd() const
{
    return this->hWnd;
}

//------------------------------------------------------------------------------
bool zWin32WindowHandler::OnSetCursor()
{
    return false;
}

void zWin32WindowHandler::OnPaint()
{
}

void zWin32WindowHandler::OnToggleFullscreen()
{
}

void zWin32WindowHandler::SetWindowMinimized(bool b)
{
    this->windowMinimized = b;
}

bool zWin32WindowHandler::OnCloseRequest()
{
    // With false, WindowProc leaves quitRequested alone and the close message has no effect.
    return false;
}

void zWin32WindowHandler::OnMouseMove(int, int)
{
}

//------------------------------------------------------------------------------
void zWin32WindowHandler::ComputeRelMousePos(float absX, float absY, float& relX, float& relY) const
{
    int w = 0;
    int h = 0;
    // If the platform cannot tell the client size, the size of the display mode is used in its
    // place.
    if (!platform::GetClientSize(this->hWnd, w, h))
    {
        w = this->displayMode.GetWidth();
        h = this->displayMode.GetHeight();
    }
    // Sizes of 0 and 1 both divide by 1, which avoids a division by zero. In a client area of 800
    // by 600 the point (400, 150) becomes (0.5, 0.25). The result is not clamped, so points
    // outside the area fall below 0 or above 1.
    relX = absX / float(w < 2 ? 1 : w);
    relY = absY / float(h < 2 ? 1 : h);
}

void zWin32WindowHandler::WindowProc(const platform::WindowMessage& msg)
{
    using platform::WindowMessageType;
    // Worked out for every message, although only the mouse move and button cases pass the
    // positions on.
    const vector2 absPos(float(msg.x), float(msg.y));
    vector2 relPos;
    ComputeRelMousePos(absPos.x, absPos.y, relPos.x, relPos.y);

    switch (msg.type)
    {
        case WindowMessageType::Minimized:
            // The flag changes before the handlers are told, so one that asks IsWindowMinimized
            // during the event sees the new state.
            this->SetWindowMinimized(true);
            this->NotifyEventHandlers(zWindowEvent(zWindowEvent::Minimized));
            break;
        case WindowMessageType::Restored:
            this->SetWindowMinimized(false);
            this->NotifyEventHandlers(zWindowEvent(zWindowEvent::Restored));
            break;
        case WindowMessageType::SetFocus:
            this->NotifyEventHandlers(zWindowEvent(zWindowEvent::SetFocus));
            break;
        case WindowMessageType::KillFocus:
            this->NotifyEventHandlers(zWindowEvent(zWindowEvent::KillFocus));
            break;
        case WindowMessageType::Paint:
            this->OnPaint();
            break;
        case WindowMessageType::Close:
            // the window itself stays; only the pump's run ends
            if (this->OnCloseRequest())
            {
                this->quitRequested = true;
            }
            break;
        case WindowMessageType::KeyDown:
            // Handlers receive the number from TranslateKey, not the virtual-key code. A key
            // without a number is still reported, as 0. Char events carry msg.charCode
            // untranslated.
            this->NotifyEventHandlers(zWindowEvent(zWindowEvent::KeyDown, TranslateKey(msg.virtualKey)));
            break;
        case WindowMessageType::KeyUp:
            this->NotifyEventHandlers(zWindowEvent(zWindowEvent::KeyUp, TranslateKey(msg.virtualKey)));
            break;
        case WindowMessageType::Char:
            this->NotifyEventHandlers(zWindowEvent(zWindowEvent::Char, msg.charCode));
            break;
        case WindowMessageType::ToggleFullscreen:
            // The handlers are told before the hook runs, so they still see the state from before
            // any change the hook makes.
            this->NotifyEventHandlers(zWindowEvent(zWindowEvent::ToggleFullscreen));
            this->OnToggleFullscreen();
            break;
        case WindowMessageType::MouseMove:
            this->OnSetCursor();
            this->NotifyEventHandlers(zWindowEvent(zWindowEvent::MouseMove, absPos, relPos));
            this->OnMouseMove(msg.x, msg.y);
            break;
        case WindowMessageType::ButtonDown:
        case WindowMessageType::ButtonUp:
        case WindowMessageType::DoubleClick:
        {
            zWindowEvent::Type type = zWindowEvent::ButtonDown;
            if (msg.type == WindowMessageType::ButtonUp)
            {
                type = zWindowEvent::ButtonUp;
            }
            else if (msg.type == WindowMessageType::DoubleClick)
            {
                type = zWindowEvent::DoubleClick;
            }
            zWindowEvent event(type, absPos, relPos);
            // The constructor used above takes no button, so it is filled in before the event is
            // sent.
            event.button = msg.button;
            this->NotifyEventHandlers(event);
            break;
        }
        case WindowMessageType::MouseWheel:
            // Only the sign counts: a delta of 240 gives one forward event just as 120 does, and a
            // delta of 0 gives none.
            if (msg.wheelDelta > 0)
            {
                this->NotifyEventHandlers(zWindowEvent(zWindowEvent::MouseWheelForward));
            }
            else if (msg.wheelDelta < 0)
            {
                this->NotifyEventHandlers(zWindowEvent(zWindowEvent::MouseWheelBackward));
            }
            break;
        case WindowMessageType::None:
            break;
    }
}

//------------------------------------------------------------------------------
int zWin32WindowHandler::TranslateKey(int vk)
{
    // Maps Windows virtual-key codes to the consecutive numbers 1 to 120. Single codes are in the
    // switch; runs of adjacent codes are computed below and fill the gaps it leaves, namely 14 to
    // 28, 29 to 37, 39 to 64, 68 to 83 and 84 to 107. For example 0x41 ("a") gives 39, and 0x74
    // ("f5") gives 84 + 4 = 88. Changing one number means checking the neighbouring runs for
    // overlap.
    switch (vk)
    {
        case 0x01: return 1;    // left button
        case 0x02: return 2;    // right button
        case 0x04: return 3;    // middle button
        case 0x08: return 4;    // "bs"
        case 0x09: return 5;    // "tab"
        case 0x0D: return 6;    // "return"
        case 0x10: return 7;    // "shift"
        case 0x11: return 8;    // "ctrl"
        case 0x12: return 9;    // "menu"
        case 0x13: return 10;   // "pause"
        case 0x14: return 11;   // "capital"
        case 0x1B: return 12;   // "esc"
        case 0x20: return 13;   // "space"
        case 0x30: return 38;   // "0" comes after "9"
        case 0x5B: return 65;   // "lwin"
        case 0x5C: return 66;   // "rwin"
        case 0x5D: return 67;   // "apps"
        case 0x90: return 108;  // "numlock"
        case 0x91: return 109;  // "scroll"
        case 0xBA: return 110;  // "semicolon"
        case 0xBF: return 111;  // "slash"
        case 0xC0: return 112;  // "tilde"
        case 0xDB: return 113;  // "leftbracket"
        case 0xDC: return 114;  // "backslash"
        case 0xDD: return 115;  // "rightbracket"
        case 0xDE: return 116;  // "quote"
        case 0xBC: return 117;  // "comma"
        case 0xBD: return 118;  // "underbar"
        case 0xBE: return 119;  // "period"
        case 0xBB: return 120;  // "equality"
        default: break;
    }
    if (vk >= 0x21 && vk <= 0x2F)
    {
        return 14 + (vk - 0x21);  // "prior" .. "help"
    }
    if (vk >= 0x31 && vk <= 0x39)
    {
        return 29 + (vk - 0x31);  // "1" .. "9"
    }
    if (vk >= 0x41 && vk <= 0x5A)
    {
        return 39 + (vk - 0x41);  // "a" .. "z"
    }
    if (vk >= 0x60 && vk <= 0x6F)
    {
        return 68 + (vk - 0x60);  // "num0" .. "num9", "mult" .. "divide"
    }
    if (vk >= 0x70 && vk <= 0x87)
    {
        return 84 + (vk - 0x70);  // "f1" .. "f24"
    }
    // Valid numbers start at 1, so 0 is free to mean a code without an entry.
    return 0;
}
