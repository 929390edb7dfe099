/*
 * Opens and closes the output through SDL, each open device holding one reference on SDL's audio
 * subsystem that closing it gives back.
 */
#include "platform/audio/sdloutput.h"

#include <cstdio>

#include "platform/sys/deviceprobe.h"

namespace platform
{
SDL_AudioDeviceID OpenStereoOutput(SDL_AudioCallback callback, void* userdata, uint32_t& rate)
{
    if (!ProbeAudioDevice() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        return 0;
    }
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = callback;
    want.userdata = userdata;
    SDL_AudioSpec have;
    // Only the rate may differ from the request; SDL converts format and channels itself, so
    // callers can count on 16-bit stereo.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (0 == device)
    {
        std::fprintf(stderr, "platform/audio: cannot open the output: %s\n", SDL_GetError());
        // Balances the init above, which SDL counts.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    rate = uint32_t(have.freq);
    // SDL opens devices paused.
    SDL_PauseAudioDevice(device, 0);
    return device;
}

void CloseStereoOutput(SDL_AudioDeviceID device)
{
    if (device)
    {
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}
}
