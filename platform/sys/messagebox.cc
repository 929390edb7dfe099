/*
 * Puts a notice in an SDL box when the environment promises a display, and on standard error when
 * it does not or when SDL reports failure, so the text is not lost. Separately, one stored
 * callback lets other code minimise the main window.
 */
#include "platform/sys/messagebox.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform
{
namespace
{
MainWindowMinimizer mainWindowMinimizer = nullptr;

bool IsSet(const char* variable)
{
    const char* value = std::getenv(variable);
    // An empty variable counts as unset: with DISPLAY= and no WAYLAND_DISPLAY there is no display.
    return value && *value;
}

// A box needs a desktop: none under the offscreen or dummy video drivers, none without an X
// or Wayland display.
bool HasDisplay()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
    {
        return false;
    }
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}
}

void ShowMessageBox(const char* caption, const char* text, MessageBoxIcon icon)
{
    if (HasDisplay())
    {
        Uint32 flags = (icon == MessageBoxIcon::Error) ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
        if (SDL_ShowSimpleMessageBox(flags, caption, text, nullptr) == 0)
        {
            return;
        }
    }
    PrintNotice(caption, text);
}

void PrintNotice(const char* caption, const char* text)
{
    size_t len = std::strlen(text);
    // "done" gets a newline added, "done\n" does not; the length test keeps an empty text from
    // being indexed at -1.
    std::fprintf(stderr, "%s: %s%s", caption, text, (len > 0 && text[len - 1] == '\n') ? "" : "\n");
    std::fflush(stderr);
}

void SetMainWindowMinimizer(MainWindowMinimizer minimizer)
{
    mainWindowMinimizer = minimizer;
}

void MinimizeMainWindow()
{
    if (mainWindowMinimizer)
    {
        mainWindowMinimizer();
    }
}
}
