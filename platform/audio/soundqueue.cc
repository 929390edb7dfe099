/*
 * Feeds sound to an SDL device by pushing: samples go into SDL's own queue, and the object owns
 * the device from opening until its destructor closes it.
 */
#include "platform/audio/soundqueue.h"

#include <SDL.h>

#include <cstdio>

#include "platform/audio/sdloutput.h"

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
    ~DeviceSoundQueue() override { CloseStereoOutput(this->device); }

    uint32_t GetRate() const override { return this->rate; }
    void Queue(const int16_t* samples, int frames) override
    {
        // A negative count would become a huge unsigned size, so it is dropped along with zero;
        // 1024 frames make 4096 bytes.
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
    uint32_t rate = 0;
    // Without a callback SDL plays from its queue, which the queue calls above need.
    const SDL_AudioDeviceID device = OpenStereoOutput(nullptr, nullptr, rate);
    if (0 == device)
    {
        return nullptr;
    }
    return std::make_unique<DeviceSoundQueue>(device, rate);
}
}
