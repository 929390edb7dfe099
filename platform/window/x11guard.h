#pragma once
//------------------------------------------------------------------------------
//  The main window's guard on the X window system. Xlib's own handlers end
//  the program (exit 1) when a request names a window that is gone (another
//  program destroyed it: "xdotool windowclose") or when the connection to the
//  display is lost; the program would end without writing the game. The
//  guard takes both in: the window's loss is reported to the message queue as
//  a close (platform/window/window.h), so the program ends as a close ends it,
//  the game kept. Errors of the lost window's requests after that are passed
//  over; every other error goes to the handler that was there before (SDL's,
//  which ends the program as Xlib does).
//
//  A lost connection cannot be drawn to any more: where Xlib lets the program
//  go on (an exit handler of its own, libX11 1.7 on), the close is reported
//  the same way and the drawing calls fail quietly; else Xlib ends it.
//  Nothing is done for a window of another video driver (offscreen, Wayland).
//  Main thread only, but for WindowLost.
//------------------------------------------------------------------------------
struct SDL_Window;

namespace platform
{
// watches the window (made on the x11 driver) from now on; a second call watches the new one
void GuardX11Window(SDL_Window* window);
// the guarded window was destroyed by another program or its display was lost
bool X11WindowLost();
// After the window was destroyed, before the video system stops: the errors its last requests
// bring (a window destroyed twice) come now, while the guard is there to take them; SDL's stop
// puts Xlib's own handler back
void SettleX11Window();
}
