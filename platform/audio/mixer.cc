#include "platform/audio/mixer.h"

#include <algorithm>
#include <vector>

namespace platform
{
namespace
{
template <int Bits>
inline int32_t Sample(const uint8_t* data, uint32_t index)
{
    if constexpr (16 == Bits)
    {
        const uint8_t* p = data + 2 * index;
        return int16_t(uint16_t(p[0]) | (uint16_t(p[1]) << 8));
    }
    else
    {
        return (int32_t(data[index]) - 128) * 256;
    }
}

// the fraction of the 32.32 position between its frame and the next, in 15 bits: enough for
// 16-bit output, and the product with a sample difference stays inside 32 bits
inline int32_t Fraction(uint64_t position)
{
    return int32_t(uint32_t(position) >> 17);
}

template <int Bits>
inline float Lerp(const uint8_t* data, uint32_t a, uint32_t b, int32_t t)
{
    const int32_t s0 = Sample<Bits>(data, a);
    return float(s0 + (((Sample<Bits>(data, b) - s0) * t) >> 15));
}

// one stereo output sample between frames a and b (sample indices of their first channel)
template <int Bits, bool Stereo>
inline void AddFrame(const uint8_t* data, uint32_t a, uint32_t b, int32_t t, float gainLeft, float gainRight,
                     float* accum)
{
    const float left = Lerp<Bits>(data, a, b, t);
    const float right = Stereo ? Lerp<Bits>(data, a + 1, b + 1, t) : left;
    accum[0] += left * gainLeft;
    accum[1] += right * gainRight;
}

// Adds one voice into the float accumulator, clearing playing once a non-looping voice ends.
// Formats are template arguments so the per-sample loop carries no format branches (Channels 0:
// more than two, the first two played); the voice is copied into locals because the
// accumulator's stores could otherwise alias its gains.
template <int Bits, int Channels>
void AddVoice(MixVoice& v, float* accum, int numFrames)
{
    constexpr bool Stereo = (1 != Channels);
    const uint8_t* data = v.data;
    const uint64_t end = uint64_t(v.frames) << 32;
    const uint32_t last = v.frames - 1;
    // below this position a frame's successor lies inside the data
    const uint64_t innerEnd = uint64_t(last) << 32;
    const uint32_t channels = Channels ? uint32_t(Channels) : uint32_t(v.channels);
    const uint64_t step = v.step;
    const float gainLeft = v.gainLeft, gainRight = v.gainRight;
    const bool looping = v.looping;
    uint64_t position = v.position;
    int i = 0;
    while (i < numFrames)
    {
        if (position >= end)
        {
            if (!looping)
            {
                v.position = position;
                v.playing = false;
                return;
            }
            position %= end;
        }
        if (position < innerEnd)
        {
            // the run of output frames before the last source frame: no checks per sample
            const uint64_t remaining = uint64_t(numFrames - i);
            const uint64_t run = step ? std::min(remaining, (innerEnd - position + step - 1) / step) : remaining;
            for (uint64_t k = 0; k < run; k++, i++)
            {
                const uint32_t a = uint32_t(position >> 32) * channels;
                AddFrame<Bits, Stereo>(data, a, a + channels, Fraction(position), gainLeft, gainRight, accum + 2 * i);
                position += step;
            }
            continue;
        }
        // on the last frame: a looping voice leads into its first, any other holds its last and
        // never reads beyond it
        const uint32_t a = last * channels;
        AddFrame<Bits, Stereo>(data, a, looping ? 0 : a, Fraction(position), gainLeft, gainRight, accum + 2 * i);
        position += step;
        i++;
    }
    if (position >= end)
    {
        if (looping)
        {
            position %= end;
        }
        else
        {
            v.playing = false;
        }
    }
    v.position = position;
}

template <int Bits>
void AddVoiceOfDepth(MixVoice& v, float* accum, int numFrames)
{
    if (v.channels <= 1)
    {
        AddVoice<Bits, 1>(v, accum, numFrames);
    }
    else if (2 == v.channels)
    {
        AddVoice<Bits, 2>(v, accum, numFrames);
    }
    else
    {
        AddVoice<Bits, 0>(v, accum, numFrames);
    }
}

void AddAnyVoice(MixVoice& v, float* accum, int numFrames)
{
    if (!v.data || 0 == v.frames)
    {
        v.playing = false;
        return;
    }
    if (16 == v.bitsPerSample)
    {
        AddVoiceOfDepth<16>(v, accum, numFrames);
    }
    else
    {
        AddVoiceOfDepth<8>(v, accum, numFrames);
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
