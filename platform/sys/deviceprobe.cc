#include "platform/sys/deviceprobe.h"

#include "platform/window/videosystem.h"

#include <SDL.h>
#include <cstdio>

#include "platform/sys/library.h"

namespace platform
{
namespace
{
DeviceProbe graphicsProbe = nullptr;
DeviceProbe audioProbe = nullptr;
// Whether a successful graphics probe still holds the video system it started (see
// ReleaseGraphicsProbeHold).
bool videoHeld = false;

bool RealGraphicsProbe(std::string& noDisplay)
{
#if defined(__SANITIZE_ADDRESS__)
    // Before the driver's first load, as the main window does before its own: the probe's
    // context gives the driver back, and once unloaded it took along the data that held its
    // blocks, which the leak check then found with frames of whatever library had come to lie
    // at the driver's old addresses, or of none, past every suppression by library name.
    PinGraphicsDrivers();
#endif
    if (!StartVideoSystem(noDisplay))
    {
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    bool ok = false;
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window)
    {
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (context)
        {
            ok = true;
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(window);
    }
    if (!ok)
    {
        std::fprintf(stderr, "platform: no GL 3.3 context: %s\n", SDL_GetError());
    }
    SDL_GL_ResetAttributes();
    if (ok && !videoHeld)
    {
        // Kept for the main window. Quitting it here would close the probe's display
        // connection; an X server that serves this program alone (xvfb-run, a kiosk session)
        // resets when its last client leaves and refuses connections while it does, so the
        // window's video system, started a moment later, would find "x11 not available".
        videoHeld = true;
    }
    else
    {
        StopVideoSystem();
    }
    return ok;
}

bool RealAudioProbe()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        std::fprintf(stderr, "platform: no audio system: %s\n", SDL_GetError());
        return false;
    }
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device == 0)
    {
        std::fprintf(stderr, "platform: no audio device: %s\n", SDL_GetError());
    }
    else
    {
        SDL_CloseAudioDevice(device);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return device != 0;
}
}

bool ProbeGraphicsDevice(std::string* noDisplay)
{
    std::string why;
    const bool ok = graphicsProbe ? graphicsProbe() : RealGraphicsProbe(why);
    if (noDisplay)
    {
        *noDisplay = why;
    }
    return ok;
}

bool ProbeAudioDevice()
{
    return audioProbe ? audioProbe() : RealAudioProbe();
}

void ReleaseGraphicsProbeHold()
{
    if (videoHeld)
    {
        videoHeld = false;
        StopVideoSystem();
    }
}

void SetGraphicsProbe(DeviceProbe probe)
{
    graphicsProbe = probe;
}

void SetAudioProbe(DeviceProbe probe)
{
    audioProbe = probe;
}
}
