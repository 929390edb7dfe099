#pragma once
//------------------------------------------------------------------------------
//  The video system (SDL's, the display connection) started on a display a
//  player can see. Left to itself, SDL falls back on its offscreen driver when
//  no display can be reached, and a program started so plays on unseen,
//  holding the single-instance claim, until it is killed. Here the drivers
//  that draw nowhere ("offscreen", "dummy") are used only when
//  SDL_VIDEODRIVER names them, as the tests and CI do; without it every other
//  driver is tried in SDL's order, and none starting means no display.
//  Every layer that starts the video system starts it through here.
//------------------------------------------------------------------------------
#include <string>

namespace platform
{
// One more hold of the video system; false with why when it cannot start: one line without
// an ending that names the display (or the driver SDL_VIDEODRIVER asks for) and why, such as
// "the display ':99' cannot be reached".
bool StartVideoSystem(std::string& why);
// Gives up one hold taken by StartVideoSystem.
void StopVideoSystem();
// Whether the running video system shows its windows on a screen; false for the drivers that
// draw nowhere and while it is not running.
bool VideoSystemShowsWindows();
}
