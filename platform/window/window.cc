/*
 * Keeps the program's main window on SDL and turns SDL's event queue into window messages.
 * PeekWindowMessage is the way out: it hands over a held-back character first, then a close owed
 * to a termination signal or a lost X window, then polls SDL, skips events of other windows and
 * lets Translate build the message. The Post functions and RequestRaiseMainWindow work the other
 * way, pushing SDL events for a later Peek to pick up. What other threads ask about the window is
 * read under mainLock, which DestroyMainWindow also takes before it frees anything.
 */
#include "platform/window/window.h"

#include "platform/sys/deviceprobe.h"
#include "platform/sys/library.h"
#include "platform/sys/messagebox.h"
#include "platform/sys/termination.h"
#include "platform/window/videosystem.h"
#include "platform/window/x11guard.h"

#include <SDL.h>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace platform
{
// Made by CreateMainWindow and freed by DestroyMainWindow; it owns sdlWindow.
struct Window
{
    SDL_Window* sdlWindow = nullptr;
    // SDL's number for the window, which Peek compares with the one an event carries.
    Uint32 id = 0;
    // one SDL event can give two messages (a key and its character)
    WindowMessage pending;
    // pending counts only while this is true; Peek clears the flag and leaves the old message in
    // place.
    bool hasPending = false;
    // as last asked for or reported: some video drivers neither minimise nor say so
    bool minimized = true;
    // a termination signal was given to this window as its close
    bool closedOnSignal = false;
    // its close was handed out: the program is ending and raises it no more (under mainLock)
    bool closing = false;
    // made by a video driver that shows it on a screen (not the offscreen or dummy driver)
    bool onScreen = false;
};

namespace
{
// The main window as other threads and the message box see it.
std::mutex mainLock;
// Null before CreateMainWindow and again from the start of DestroyMainWindow, so whoever finds it
// set under mainLock may use it until the lock is released.
Window* mainWindow = nullptr;
// A copy of the title, so that RequestRaiseMainWindow can compare it on another thread without
// asking SDL.
std::string mainTitle;
// SDL hands this number out at run time; 0 until the first window is made, then kept for later
// windows.
Uint32 raiseEventType = 0;

// Takes no argument because it is handed out as a plain callback, so it finds the window through
// mainWindow. Holding the lock throughout keeps DestroyMainWindow from freeing the window in the
// middle.
void MinimizeMain()
{
    std::lock_guard<std::mutex> lock(mainLock);
    if (mainWindow)
    {
        SDL_MinimizeWindow(mainWindow->sdlWindow);
        mainWindow->minimized = true;
    }
}

// The virtual-key code of an SDL key; 0 for keys that have none.
int ToVirtualKey(SDL_Keycode key)
{
    // SDL names letter keys by their lower-case character, Windows by the capital: SDLK_c is 2
    // past SDLK_a and gives 'A' + 2 = 'C'.
    if (key >= SDLK_a && key <= SDLK_z)
    {
        return 'A' + (key - SDLK_a);
    }
    if (key >= SDLK_0 && key <= SDLK_9)
    {
        return '0' + (key - SDLK_0);
    }
    // The keypad's 0 follows its 9 in SDL's order, so it cannot join this range and has its own
    // case below. Keypad 5 gives 0x61 + 4 = 0x65.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
    {
        return 0x61 + (key - SDLK_KP_1);
    }
    if (key >= SDLK_F1 && key <= SDLK_F12)
    {
        return 0x70 + (key - SDLK_F1);
    }
    // F13 to F24 are a separate run in SDL's codes, though the virtual keys go straight on: F12 is
    // 0x7B, F13 is 0x7C.
    if (key >= SDLK_F13 && key <= SDLK_F24)
    {
        return 0x7C + (key - SDLK_F13);
    }
    switch (key)
    {
        case SDLK_BACKSPACE: return 0x08;
        case SDLK_TAB: return 0x09;
        case SDLK_RETURN: case SDLK_KP_ENTER: return 0x0D;
        // Left and right Shift fall together here, as do the Ctrl and Alt pairs below; only the
        // two GUI keys stay apart.
        case SDLK_LSHIFT: case SDLK_RSHIFT: return 0x10;
        case SDLK_LCTRL: case SDLK_RCTRL: return 0x11;
        case SDLK_LALT: case SDLK_RALT: return 0x12;
        case SDLK_PAUSE: return 0x13;
        case SDLK_CAPSLOCK: return 0x14;
        case SDLK_ESCAPE: return 0x1B;
        case SDLK_SPACE: return 0x20;
        case SDLK_PAGEUP: return 0x21;
        case SDLK_PAGEDOWN: return 0x22;
        case SDLK_END: return 0x23;
        case SDLK_HOME: return 0x24;
        case SDLK_LEFT: return 0x25;
        case SDLK_UP: return 0x26;
        case SDLK_RIGHT: return 0x27;
        case SDLK_DOWN: return 0x28;
        case SDLK_SELECT: return 0x29;
        case SDLK_EXECUTE: return 0x2B;
        case SDLK_PRINTSCREEN: return 0x2C;
        case SDLK_INSERT: return 0x2D;
        case SDLK_DELETE: return 0x2E;
        case SDLK_HELP: return 0x2F;
        case SDLK_LGUI: return 0x5B;
        case SDLK_RGUI: return 0x5C;
        case SDLK_APPLICATION: return 0x5D;
        case SDLK_KP_0: return 0x60;
        case SDLK_KP_MULTIPLY: return 0x6A;
        case SDLK_KP_PLUS: return 0x6B;
        case SDLK_SEPARATOR: return 0x6C;
        case SDLK_KP_MINUS: return 0x6D;
        case SDLK_KP_PERIOD: return 0x6E;
        case SDLK_KP_DIVIDE: return 0x6F;
        case SDLK_NUMLOCKCLEAR: return 0x90;
        case SDLK_SCROLLLOCK: return 0x91;
        // From here on the punctuation keys, with the codes a US keyboard layout gives them on
        // Windows.
        case SDLK_SEMICOLON: return 0xBA;
        case SDLK_EQUALS: return 0xBB;
        case SDLK_COMMA: return 0xBC;
        case SDLK_MINUS: return 0xBD;
        case SDLK_PERIOD: return 0xBE;
        case SDLK_SLASH: return 0xBF;
        case SDLK_BACKQUOTE: return 0xC0;
        case SDLK_LEFTBRACKET: return 0xDB;
        case SDLK_BACKSLASH: return 0xDC;
        case SDLK_RIGHTBRACKET: return 0xDD;
        case SDLK_QUOTE: return 0xDE;
        default: return 0;
    }
}

// The control characters a key also types (Windows sends them as characters too).
char ControlChar(SDL_Keycode key)
{
    // SDL sends no text event for these, so Translate makes their Char from the key press. Space
    // must stay out of the list: it comes as text already and would be typed twice.
    switch (key)
    {
        case SDLK_BACKSPACE: return 0x08;
        case SDLK_TAB: return 0x09;
        case SDLK_RETURN: case SDLK_KP_ENTER: return 0x0D;
        case SDLK_ESCAPE: return 0x1B;
        default: return 0;
    }
}

// Swaps SDL's order (left, middle, right) for the message's (left, right, middle). Other buttons
// give -1, and Translate drops their events.
int ToButton(Uint8 sdlButton)
{
    switch (sdlButton)
    {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// The window an event is meant for; 0 when the event names none.
Uint32 EventWindowId(const SDL_Event& ev)
{
    switch (ev.type)
    {
        case SDL_WINDOWEVENT: return ev.window.windowID;
        case SDL_KEYDOWN: case SDL_KEYUP: return ev.key.windowID;
        case SDL_TEXTINPUT: return ev.text.windowID;
        case SDL_MOUSEMOTION: return ev.motion.windowID;
        case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: return ev.button.windowID;
        case SDL_MOUSEWHEEL: return ev.wheel.windowID;
        // Peek lets 0 through to Translate, which is how posted input without a window id gets in.
        default: return 0;
    }
}

// Fills msg from one SDL event; false for events that give no message.
bool Translate(Window* window, const SDL_Event& ev, WindowMessage& msg)
{
    // Wipes what the caller's msg held, so that fields the event does not set read as zero; after
    // a false return the type is None.
    msg = WindowMessage();
    switch (ev.type)
    {
        case SDL_WINDOWEVENT:
            switch (ev.window.event)
            {
                case SDL_WINDOWEVENT_MINIMIZED:
                    window->minimized = true;
                    msg.type = WindowMessageType::Minimized;
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                // A change of size also clears the minimised flag, so a resize is enough to make
                // the window count as restored.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    window->minimized = false;
                    msg.type = WindowMessageType::Restored;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED: msg.type = WindowMessageType::SetFocus; return true;
                case SDL_WINDOWEVENT_FOCUS_LOST: msg.type = WindowMessageType::KillFocus; return true;
                case SDL_WINDOWEVENT_EXPOSED: msg.type = WindowMessageType::Paint; return true;
                case SDL_WINDOWEVENT_CLOSE: msg.type = WindowMessageType::Close; return true;
                default: return false;
            }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        {
            const SDL_Keycode key = ev.key.keysym.sym;
            const bool down = (ev.type == SDL_KEYDOWN);
            // Returning here on the press also skips the Char that Enter would otherwise leave
            // pending.
            if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (ev.key.keysym.mod & KMOD_ALT))
            {
                // the accelerator takes the key down; its release passes as a key
                if (down)
                {
                    msg.type = WindowMessageType::ToggleFullscreen;
                    return true;
                }
            }
            msg.type = down ? WindowMessageType::KeyDown : WindowMessageType::KeyUp;
            msg.virtualKey = ToVirtualKey(key);
            // Enter, for example, gives KeyDown with 0x0D now and leaves Char 0x0D for the next
            // Peek, the order in which Windows sends them.
            if (down && ControlChar(key))
            {
                window->pending = WindowMessage();
                window->pending.type = WindowMessageType::Char;
                window->pending.charCode = ControlChar(key);
                window->hasPending = true;
            }
            return true;
        }
        case SDL_TEXTINPUT:
        {
            // one character of Latin-1 (the single-byte code page); others have no byte
            const unsigned char* s = reinterpret_cast<const unsigned char*>(ev.text.text);
            // Stays 0 for empty text and for characters of three or more UTF-8 bytes, which the
            // test below turns away.
            unsigned int code = 0;
            if (s[0] < 0x80)
            {
                code = s[0];
            }
            else if ((s[0] & 0xE0) == 0xC0 && (s[1] & 0xC0) == 0x80)
            {
                // Joins the five low bits of the first byte with the six of the second: é is C3
                // A9, so (3 << 6) | 0x29 = 0xE9. The letter ő, C5 91, gives 0x151 and is too large
                // for one byte.
                code = ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu);
            }
            if (code == 0 || code > 0xFF)
            {
                return false;
            }
            msg.type = WindowMessageType::Char;
            // Codes from 0x80 up turn negative where char is signed; a reader that wants the
            // number must go through unsigned char.
            msg.charCode = static_cast<char>(code);
            return true;
        }
        case SDL_MOUSEMOTION:
            msg.type = WindowMessageType::MouseMove;
            msg.x = ev.motion.x;
            msg.y = ev.motion.y;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        {
            const int button = ToButton(ev.button.button);
            if (button < 0)
            {
                // A button without a number in the message is swallowed, press and release alike.
                return false;
            }
            if (ev.type == SDL_MOUSEBUTTONUP)
            {
                msg.type = WindowMessageType::ButtonUp;
            }
            else
            {
                // every second click of a series comes as a double click, as on Windows
                const bool second = (ev.button.clicks >= 2) && (ev.button.clicks % 2 == 0);
                msg.type = second ? WindowMessageType::DoubleClick : WindowMessageType::ButtonDown;
            }
            msg.button = button;
            msg.x = ev.button.x;
            msg.y = ev.button.y;
            return true;
        }
        case SDL_MOUSEWHEEL:
        {
            int y = ev.wheel.y;
            // With natural scrolling SDL reports the sign reversed; turning it back keeps positive
            // as away from the user.
            if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            {
                y = -y;
            }
            msg.type = WindowMessageType::MouseWheel;
            // Two notches in one event give 240.
            msg.wheelDelta = y * 120;
            return true;
        }
        default:
            return false;
    }
}
}

//------------------------------------------------------------------------------
Window* CreateMainWindow(const char* title)
{
#if defined(__SANITIZE_ADDRESS__)
    PinGraphicsDrivers();
#endif
    std::string why;
    if (!StartVideoSystem(why))
    {
        // no probe holds it (a hold would have kept it up), so none is given up here
        std::fprintf(stderr, "platform: cannot start the video system: %s\n", why.c_str());
        return nullptr;
    }
    // the window's own hold replaces the probe's: from here on the video system lives as long
    // as the window
    ReleaseGraphicsProbeHold();
    const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_RESIZABLE;
    SDL_Window* sdlWindow = SDL_CreateWindow(title ? title : "", 0, 0, 1, 1, flags | SDL_WINDOW_OPENGL);
    if (!sdlWindow)
    {
        // a desktop without GL still gets its window; the device check reports the rest
        sdlWindow = SDL_CreateWindow(title ? title : "", 0, 0, 1, 1, flags);
    }
    if (!sdlWindow)
    {
        // Printed before the video system stops, so that the stop cannot replace SDL's error text.
        std::fprintf(stderr, "platform: cannot create the window: %s\n", SDL_GetError());
        // A null result never reaches DestroyMainWindow's cleanup, so the start made above is
        // given back here.
        StopVideoSystem();
        return nullptr;
    }
    Window* window = new Window;
    window->sdlWindow = sdlWindow;
    window->id = SDL_GetWindowID(sdlWindow);
    window->onScreen = VideoSystemShowsWindows();
    {
        std::lock_guard<std::mutex> lock(mainLock);
        // Registered once per process: SDL does not take event numbers back, so a second window
        // uses the same one.
        if (0 == raiseEventType)
        {
            raiseEventType = SDL_RegisterEvents(1);
        }
        mainWindow = window;
        mainTitle = title ? title : "";
    }
    // Only now, with mainWindow set, does the callback have a window to minimise.
    SetMainWindowMinimizer(MinimizeMain);
    // Also clears the mark of an earlier window's loss, which would otherwise make the first Peek
    // return Close.
    GuardX11Window(sdlWindow);
    return window;
}

// The order matters: first other threads lose sight of the window, then SDL destroys it, then the
// X errors of its last requests are collected while the connection still stands, and the video
// system stops last.
void DestroyMainWindow(Window* window)
{
    if (!window)
    {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mainLock);
        if (mainWindow == window)
        {
            mainWindow = nullptr;
            mainTitle.clear();
            SetMainWindowMinimizer(nullptr);
        }
    }
    SDL_DestroyWindow(window->sdlWindow);
    SettleX11Window();
    delete window;
    StopVideoSystem();
}

void SetWindowTitle(Window* window, const char* title)
{
    SDL_SetWindowTitle(window->sdlWindow, title ? title : "");
    std::lock_guard<std::mutex> lock(mainLock);
    // Only the main window's title takes part in raise requests.
    if (mainWindow == window)
    {
        mainTitle = title ? title : "";
    }
}

const char* GetWindowTitle(Window* window)
{
    return SDL_GetWindowTitle(window->sdlWindow);
}

// Changes only the frame; size and place are left to PlaceWindow.
void SetWindowStyle(Window* window, WindowStyle style)
{
    const bool windowed = (style == WindowStyle::Windowed);
    SDL_SetWindowBordered(window->sdlWindow, windowed ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(window->sdlWindow, windowed ? SDL_TRUE : SDL_FALSE);
}

void RestoreWindow(Window* window)
{
    // The window is created hidden, and restoring alone would not show it.
    SDL_ShowWindow(window->sdlWindow);
    SDL_RestoreWindow(window->sdlWindow);
    // Set here without waiting for SDL's event, so IsWindowMinimized is right at once.
    window->minimized = false;
}

void MinimizeWindow(Window* window)
{
    SDL_MinimizeWindow(window->sdlWindow);
    window->minimized = true;
}

// Shows the window but does not itself touch the minimised flag; RestoreWindow does that.
void PlaceWindow(Window* window, int x, int y, int width, int height, bool onTop)
{
    SDL_SetWindowSize(window->sdlWindow, width, height);
    SDL_SetWindowPosition(window->sdlWindow, x, y);
    SDL_SetWindowAlwaysOnTop(window->sdlWindow, onTop ? SDL_TRUE : SDL_FALSE);
    SDL_ShowWindow(window->sdlWindow);
}

bool GetClientSize(Window* window, int& width, int& height)
{
    if (!window)
    {
        // width and height keep their old values in this case.
        return false;
    }
    SDL_GetWindowSize(window->sdlWindow, &width, &height);
    return true;
}

bool IsWindowMinimized(Window* window)
{
    return window->minimized;
}

void RaiseWindow(Window* window)
{
    // A new window counts as minimised, so the first raise also shows it.
    if (window->minimized)
    {
        RestoreWindow(window);
    }
    SDL_RaiseWindow(window->sdlWindow);
}

namespace
{
// A copy started from now on must not be told this one came to the front: it is going.
void MarkClosing(Window* window)
{
    std::lock_guard<std::mutex> lock(mainLock);
    window->closing = true;
}
}

bool PeekWindowMessage(Window* window, WindowMessage& msg)
{
    // Comes before everything else so that a character directly follows the key press it belongs
    // to.
    if (window->hasPending)
    {
        msg = window->pending;
        window->hasPending = false;
        return true;
    }
    // The cause may go on being true after the close was given; without closedOnSignal every later
    // Peek would return Close again and the queue would never be read.
    if ((TerminationRequested() || X11WindowLost()) && !window->closedOnSignal)
    {
        // the program was asked to end, or its window is gone: it does what closing its window
        // does
        window->closedOnSignal = true;
        msg = WindowMessage();
        msg.type = WindowMessageType::Close;
        MarkClosing(window);
        return true;
    }
    SDL_Event ev;
    // Runs on past events that give no message, so false means the queue is empty, not that one
    // event was uninteresting.
    while (SDL_PollEvent(&ev))
    {
        // Tested here and not in Translate's switch because the number is not a compile-time
        // constant. The raise is carried out on this thread and gives the caller no message.
        if (raiseEventType != 0 && ev.type == raiseEventType)
        {
            RaiseWindow(window);
            continue;
        }
        const Uint32 id = EventWindowId(ev);
        if (id != 0 && id != window->id)
        {
            continue;
        }
        if (Translate(window, ev, msg))
        {
            // Marked before the caller sees the Close, so no raise request is accepted once the
            // program knows it is ending.
            if (msg.type == WindowMessageType::Close)
            {
                MarkClosing(window);
            }
            return true;
        }
    }
    return false;
}

SDL_Window* GetSDLWindow(Window* window)
{
    return window ? window->sdlWindow : nullptr;
}

uint64_t WindowToHandle(Window* window)
{
    // The handle is the bare address: null becomes 0 and back, and a handle kept past
    // DestroyMainWindow must not be used.
    return reinterpret_cast<uintptr_t>(window);
}

Window* HandleToWindow(uint64_t handle)
{
    return reinterpret_cast<Window*>(static_cast<uintptr_t>(handle));
}

bool IsMainWindowClosing()
{
    std::lock_guard<std::mutex> lock(mainLock);
    // False again once the window is destroyed, since the mark goes with it.
    return mainWindow && mainWindow->closing;
}

bool IsMainWindowUnseen()
{
    std::lock_guard<std::mutex> lock(mainLock);
    // With no main window the answer is false too, so false alone does not mean that something is
    // on a screen.
    return mainWindow && !mainWindow->onScreen;
}

bool RequestRaiseMainWindow(const char* title)
{
    // Held until the event is pushed, so the window can neither be marked closing nor be taken
    // away between the check and the request.
    std::lock_guard<std::mutex> lock(mainLock);
    if (!mainWindow || mainWindow->closing || !title || mainTitle != title)
    {
        return false;
    }
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = raiseEventType;
    // SDL returns 1 only for an event that was queued; 0 means an event filter dropped it, a
    // negative value an error.
    return SDL_PushEvent(&ev) == 1;
}

bool PostMouseMove(int x, int y)
{
    SDL_Event ev;
    // Leaves the window id at 0, which Peek takes as meant for the main window; the other input
    // posts rely on this too.
    SDL_zero(ev);
    ev.type = SDL_MOUSEMOTION;
    ev.motion.x = x;
    ev.motion.y = y;
    return SDL_PushEvent(&ev) == 1;
}

bool PostMouseButton(int x, int y, int button, bool down)
{
    // The reverse of ToButton: button 1 becomes SDL_BUTTON_RIGHT here and comes out of Translate
    // as 1 again.
    static const Uint8 Buttons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    if ((button < 0) || (button > 2))
    {
        return false;
    }
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    ev.button.button = Buttons[button];
    ev.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Two quick posted presses therefore arrive as two ButtonDown messages, not as a DoubleClick.
    ev.button.clicks = 1;
    ev.button.x = x;
    ev.button.y = y;
    return SDL_PushEvent(&ev) == 1;
}

// Takes an SDL key code, not a virtual key: "J" is 'j' to SDL and leaves Peek as 'J'. No text
// event is posted, so only the keys in ControlChar also give a Char. The modifiers stay empty, so
// a posted Return is a plain Enter even after a posted Alt.
bool PostKey(int key, bool down)
{
    if (key == SDLK_UNKNOWN)
    {
        return false;
    }
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    ev.key.keysym.sym = SDL_Keycode(key);
    // the keyboard device reads the scancode, the window's messages the key
    ev.key.keysym.scancode = SDL_GetScancodeFromKey(SDL_Keycode(key));
    ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    return SDL_PushEvent(&ev) == 1;
}

bool PostWindowClose()
{
    Uint32 id = 0;
    {
        std::lock_guard<std::mutex> lock(mainLock);
        if (!mainWindow)
        {
            return false;
        }
        // The id is copied out so that the push needs no lock; if the window goes meanwhile, the
        // event names a window that no longer exists.
        id = mainWindow->id;
    }
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = SDL_WINDOWEVENT_CLOSE;
    // Goes through Translate like a real close, so Peek marks the window as closing.
    ev.window.windowID = id;
    return SDL_PushEvent(&ev) == 1;
}

int KeyCodeFromName(const char* name)
{
    // SDL also answers 0 for a name it does not know, and PostKey refuses that code.
    return (name && name[0]) ? int(SDL_GetKeyFromName(name)) : 0;
}
}
