#include "platform/window/videosystem.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>

namespace platform
{
namespace
{
bool DrawsNowhere(const char* driver)
{
    return driver && ((std::strcmp(driver, "offscreen") == 0) || (std::strcmp(driver, "dummy") == 0));
}

// The variable's value, null when it is unset or empty.
const char* Variable(const char* name)
{
    const char* value = std::getenv(name);
    return (value && *value) ? value : nullptr;
}

// SDL's drivers but those that draw nowhere, in SDL's order, separated by commas.
std::string ScreenDrivers()
{
    std::string list;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); i++)
    {
        const char* name = SDL_GetVideoDriver(i);
        if (name && !DrawsNowhere(name))
        {
            list += (list.empty() ? "" : ",");
            list += name;
        }
    }
    return list;
}

std::string NoDisplay(const char* requested)
{
    if (requested)
    {
        return std::string("the video driver '") + requested + "' that SDL_VIDEODRIVER names does not start: " +
               SDL_GetError();
    }
    const char* x11 = Variable("DISPLAY");
    const char* wayland = Variable("WAYLAND_DISPLAY");
    if (x11 && wayland)
    {
        return std::string("neither the display '") + x11 + "' nor '" + wayland + "' can be reached";
    }
    if (x11 || wayland)
    {
        return std::string("the display '") + (x11 ? x11 : wayland) + "' cannot be reached";
    }
    return "no display: DISPLAY is not set";
}
}

//------------------------------------------------------------------------------
bool StartVideoSystem(std::string& why)
{
    why.clear();
    const char* requested = Variable("SDL_VIDEODRIVER");
    if (requested)
    {
        // the variable decides; the list of an earlier start (the variable set since) must not
        // stand in its way
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    else
    {
        const std::string drivers = ScreenDrivers();
        if (drivers.empty())
        {
            why = "no video driver of this system shows windows on a screen";
            return false;
        }
        // SDL tries the drivers of the list in turn, and no other; above an empty variable, which
        // SDL would take for no choice at all
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
    {
        return true;
    }
    why = NoDisplay(requested);
    return false;
}

void StopVideoSystem()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool VideoSystemShowsWindows()
{
    return (SDL_WasInit(SDL_INIT_VIDEO) != 0) && !DrawsNowhere(SDL_GetCurrentVideoDriver());
}
}
