#pragma once
//------------------------------------------------------------------------------
//  The default output device, opened the one way every sound layer here
//  opens it: 16-bit stereo, 44100 frames per second wanted (the device may
//  choose another rate), playing at once. With a callback the device pulls
//  its sound; without one it plays what is queued to it.
//------------------------------------------------------------------------------
#include <SDL.h>

#include <cstdint>

namespace platform
{
// the device, its rate in rate; 0 when the machine has none (platform::ProbeAudioDevice)
SDL_AudioDeviceID OpenStereoOutput(SDL_AudioCallback callback, void* userdata, uint32_t& rate);
void CloseStereoOutput(SDL_AudioDeviceID device);
}
