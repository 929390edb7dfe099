#pragma once
//------------------------------------------------------------------------------
//  A queue of 16-bit stereo sound that plays in the order it was queued, for
//  sound that is decoded as it goes (a movie's sound track).
//
//  The default output device plays its queue on the device's own thread, in
//  real time; the queue's owner keeps it filled a little ahead. Tests put a
//  queue of their own in its place and play it by hand. Main thread only.
//------------------------------------------------------------------------------
#include <cstdint>
#include <memory>

namespace platform
{
class SoundQueue
{
public:
    virtual ~SoundQueue() = default;

    // output frames per second
    virtual uint32_t GetRate() const = 0;
    // appends frames: 2 x frames samples, left then right
    virtual void Queue(const int16_t* samples, int frames) = 0;
    // frames queued and not played yet
    virtual int GetQueuedFrames() const = 0;
    // drops every frame not played yet
    virtual void Clear() = 0;

    // a queue on the default output device, playing at once; null when the machine has
    // none (platform::ProbeAudioDevice)
    static std::unique_ptr<SoundQueue> OpenDevice();
};
}
