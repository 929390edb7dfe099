#pragma once
//------------------------------------------------------------------------------
//  The main window and its message queue.
//
//  One top-level window at a time. Messages come out of Peek already in the
//  form the engine's window procedure expects: keys as virtual-key codes,
//  Alt+Enter as the fullscreen-toggle command (and then no key message),
//  characters as single bytes, mouse positions in client-area pixels.
//  Everything here runs on the main thread, except RequestRaiseMainWindow,
//  IsMainWindowClosing and IsMainWindowUnseen.
//------------------------------------------------------------------------------
#include <cstdint>

struct SDL_Window;

namespace platform
{
struct Window;

enum class WindowMessageType
{
    None,
    Minimized,         // the window was minimised
    Restored,          // shown, restored, maximised or resized
    SetFocus,
    KillFocus,
    Paint,             // the client area must be drawn again
    Close,             // the user asked to close the window
    KeyDown,           // virtualKey set
    KeyUp,             // virtualKey set
    Char,              // charCode set
    ToggleFullscreen,  // the Alt+Enter accelerator
    MouseMove,         // x, y set
    ButtonDown,        // x, y, button set
    ButtonUp,          // x, y, button set
    DoubleClick,       // x, y, button set
    MouseWheel,        // wheelDelta set: 120 per notch, positive away from the user
};

struct WindowMessage
{
    WindowMessageType type = WindowMessageType::None;
    int virtualKey = 0;    // 0 for keys without a virtual-key code
    char charCode = 0;
    int x = 0;             // client-area pixels
    int y = 0;
    int button = 0;        // 0 left, 1 right, 2 middle
    int wheelDelta = 0;
};

enum class WindowStyle
{
    Windowed,   // title bar and border, resizable
    Popup,      // no decoration (full screen)
};

// Creates the main window hidden and minimised, 1 by 1 pixel, ready for a GL context; null
// when the video system (platform/window/videosystem.h) or the window cannot be made (the
// reason is on standard error).
// The window becomes the one that message boxes minimise and that raise requests reach.
Window* CreateMainWindow(const char* title);
// Destroys a window made by CreateMainWindow; null is ignored.
void DestroyMainWindow(Window* window);

void SetWindowTitle(Window* window, const char* title);
// owned by the window, valid until the next SetWindowTitle
const char* GetWindowTitle(Window* window);
void SetWindowStyle(Window* window, WindowStyle style);
// Shows the window and takes it out of the minimised state.
void RestoreWindow(Window* window);
void MinimizeWindow(Window* window);
// Client-area position and size on the desktop; onTop keeps it above all other windows.
void PlaceWindow(Window* window, int x, int y, int width, int height, bool onTop);
// false when the size cannot be read
bool GetClientSize(Window* window, int& width, int& height);
bool IsWindowMinimized(Window* window);
// Brings the window to the front, restoring it when minimised.
void RaiseWindow(Window* window);

// The next message of the window, removed from the queue; false when none is waiting.
bool PeekWindowMessage(Window* window, WindowMessage& msg);

// The SDL window underneath, for the other platform layers (the graphics device); null for null.
SDL_Window* GetSDLWindow(Window* window);

// The handle other code keeps for the window (in the engine: "/sys/env/hwnd"), and back.
uint64_t WindowToHandle(Window* window);
Window* HandleToWindow(uint64_t handle);

// Input as a hand makes it, posted for the next Peek and the input devices (a scripted
// play-through): the mouse moved to client-area pixels; a button (0 left, 1 right, 2 middle)
// pressed or released there; a key (a code of KeyCodeFromName) pressed or released. False when
// the event cannot be posted or names no button or key.
bool PostMouseMove(int x, int y);
bool PostMouseButton(int x, int y, int button, bool down);
bool PostKey(int key, bool down);
// The main window's close button pressed, as a player presses it: the next Peek gives Close.
// False when there is no main window or the event cannot be posted.
bool PostWindowClose();
// The key of a name as the windowing library names keys ("Escape", "J", "Return", "F5"); 0 for
// a name of no key.
int KeyCodeFromName(const char* name);

// Any thread: when the main window exists and has that exact title, asks the main thread to
// raise it (handled by the next Peek) and returns true; false otherwise, and always once the
// window's close was handed out by Peek (the program is ending).
bool RequestRaiseMainWindow(const char* title);
// Any thread: the main window's close was handed out by Peek: the program is ending.
bool IsMainWindowClosing();
// Any thread: the main window exists, but a video driver that draws nowhere made it (the
// offscreen or the dummy driver, which SDL_VIDEODRIVER asked for): no screen shows it, and
// raising it would bring nothing to the front.
bool IsMainWindowUnseen();
}
