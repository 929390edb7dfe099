#include "platform/audio/soundqueue.h"

#include <SDL.h>

#include <cstdio>

#include "platform/sys/deviceprobe.h"

namespace platform
{
namespace
{
const int BytesPerFrame = 4;  // 16-bit stereo

class DeviceSoundQueue : public SoundQueue
{
public:
    DeviceSoundQueue(SDL_AudioDeviceID device, uint32_t rate) :
        device(device),
        rate(rate)
    {
    }
    ~DeviceSoundQueue() override
    {
        SDL_CloseAudioDevice(this->device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    uint32_t GetRate() const override { return this->rate; }
    void Queue(const int16_t* samples, int frames) override
    {
        if (frames > 0 && SDL_QueueAudio(this->device, samples, uint32_t(frames) * BytesPerFrame) != 0)
        {
            std::fprintf(stderr, "platform/audio: cannot queue sound: %s\n", SDL_GetError());
        }
    }
    int GetQueuedFrames() const override { return int(SDL_GetQueuedAudioSize(this->device) / BytesPerFrame); }
    void Clear() override { SDL_ClearQueuedAudio(this->device); }

private:
    SDL_AudioDeviceID device;
    uint32_t rate;
};
}

std::unique_ptr<SoundQueue> SoundQueue::OpenDevice()
{
    if (!ProbeAudioDevice() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        return nullptr;
    }
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = nullptr;  // queue mode
    SDL_AudioSpec have;
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (0 == device)
    {
        std::fprintf(stderr, "platform/audio: no output for queued sound: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device, 0);
    return std::make_unique<DeviceSoundQueue>(device, uint32_t(have.freq));
}
}
