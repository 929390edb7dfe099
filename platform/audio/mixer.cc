#include "platform/audio/mixer.h"

#include <algorithm>
#include <vector>

namespace platform
{
namespace
{
inline float Sample(const MixVoice& v, uint32_t frame, int channel)
{
    const uint32_t index = frame * uint32_t(v.channels) + uint32_t(channel);
    if (16 == v.bitsPerSample)
    {
        const uint8_t* p = v.data + 2 * index;
        return float(int16_t(uint16_t(p[0]) | (uint16_t(p[1]) << 8)));
    }
    return float((int(v.data[index]) - 128) * 256);
}

// adds one voice into the float accumulator; returns false once it has ended
void AddVoice(MixVoice& v, float* accum, int numFrames)
{
    if (!v.data || 0 == v.frames)
    {
        v.playing = false;
        return;
    }
    const uint64_t end = uint64_t(v.frames) << 32;
    const bool stereo = v.channels >= 2;
    for (int i = 0; i < numFrames; i++)
    {
        if (v.position >= end)
        {
            if (!v.looping)
            {
                v.playing = false;
                return;
            }
            v.position %= end;
        }
        const uint32_t frame = uint32_t(v.position >> 32);
        const float left = Sample(v, frame, 0);
        const float right = stereo ? Sample(v, frame, 1) : left;
        accum[2 * i] += left * v.gainLeft;
        accum[2 * i + 1] += right * v.gainRight;
        v.position += v.step;
    }
    if (v.position >= end)
    {
        if (v.looping)
        {
            v.position %= end;
        }
        else
        {
            v.playing = false;
        }
    }
}
}

uint64_t MixStep(uint32_t sourceRate, uint32_t outputRate)
{
    if (0 == outputRate)
    {
        return 0;
    }
    return (uint64_t(sourceRate) << 32) / outputRate;
}

void MixVoices(MixVoice* voices, int numVoices, int16_t* out, int numFrames)
{
    if (numFrames <= 0)
    {
        return;
    }
    thread_local std::vector<float> accum;
    accum.assign(size_t(numFrames) * 2, 0.0f);
    for (int i = 0; i < numVoices; i++)
    {
        if (voices[i].playing)
        {
            AddVoice(voices[i], accum.data(), numFrames);
        }
    }
    for (int i = 0; i < 2 * numFrames; i++)
    {
        out[i] = int16_t(std::clamp(accum[size_t(i)], -32768.0f, 32767.0f));
    }
}
}
