#include "platform/audio/mixer.h"

#include <algorithm>
#include <vector>

namespace platform
{
namespace
{
template <int Bits>
inline float Sample(const uint8_t* data, uint32_t index)
{
    if constexpr (16 == Bits)
    {
        const uint8_t* p = data + 2 * index;
        return float(int16_t(uint16_t(p[0]) | (uint16_t(p[1]) << 8)));
    }
    else
    {
        return float((int(data[index]) - 128) * 256);
    }
}

// the fraction of the 32.32 position between its frame and the next
inline float Fraction(uint64_t position)
{
    return float(uint32_t(position)) * (1.0f / 4294967296.0f);
}

// Adds one voice into the float accumulator, clearing playing once a non-looping voice ends.
// Formats are template arguments so the per-sample loop carries no format branches.
template <int Bits, bool Stereo>
void AddVoice(MixVoice& v, float* accum, int numFrames)
{
    const uint64_t end = uint64_t(v.frames) << 32;
    const uint32_t last = v.frames - 1;
    const uint32_t channels = uint32_t(v.channels);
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
        // the frame after the last is the first when looping; otherwise the last is held, so
        // the data is never read beyond its end
        const uint32_t next = (frame < last) ? frame + 1 : (v.looping ? 0 : last);
        const float t = Fraction(v.position);
        const uint32_t a = frame * channels, b = next * channels;
        const float left0 = Sample<Bits>(v.data, a);
        const float left = left0 + (Sample<Bits>(v.data, b) - left0) * t;
        float right = left;
        if constexpr (Stereo)
        {
            const float right0 = Sample<Bits>(v.data, a + 1);
            right = right0 + (Sample<Bits>(v.data, b + 1) - right0) * t;
        }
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

void AddAnyVoice(MixVoice& v, float* accum, int numFrames)
{
    if (!v.data || 0 == v.frames)
    {
        v.playing = false;
        return;
    }
    const bool stereo = v.channels >= 2;
    if (16 == v.bitsPerSample)
    {
        stereo ? AddVoice<16, true>(v, accum, numFrames) : AddVoice<16, false>(v, accum, numFrames);
    }
    else
    {
        stereo ? AddVoice<8, true>(v, accum, numFrames) : AddVoice<8, false>(v, accum, numFrames);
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
            AddAnyVoice(voices[i], accum.data(), numFrames);
        }
    }
    for (int i = 0; i < 2 * numFrames; i++)
    {
        out[i] = int16_t(std::clamp(accum[size_t(i)], -32768.0f, 32767.0f));
    }
}
}
