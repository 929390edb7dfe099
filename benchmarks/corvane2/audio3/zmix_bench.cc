// Mixing cost of the DirectSound-style buffers: 32 voices, one second of 44.1 kHz stereo output,
// mixed in blocks of 1024 frames as the device callback mixes them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/dsound.h"
#include "platform/audio/mixer.h"

namespace
{
// Times two levels of the mixer: the bare mixing function over voices filled in by hand, and a
// device rendering 3D buffers made through the DirectSound-style calls. Both prepare their sources
// outside the timed loop and then render block after block into one small output buffer that is
// reused throughout. Tone supplies the sample bytes that the hand-made voices read.
const int NumVoices = 32;
const int OutputRate = 44100;
const int Block = 1024;

// Returns interleaved PCM of a quiet sine, with the same value in every channel. Any bit depth
// other than 16 is written as 8 bit.
std::vector<uint8_t> Tone(int frames, int channels, int bits)
{
    std::vector<uint8_t> data;
    for (int i = 0; i < frames; i++)
    {
        const double v = 0.2 * std::sin(0.05 * i);
        for (int c = 0; c < channels; c++)
        {
            if (16 == bits)
            {
                const int16_t s = int16_t(v * 32767);
                // The low byte goes first: the peak of 6553 is 0x1999 and is stored as 0x99, 0x19.
                data.push_back(uint8_t(s & 0xFF));
                data.push_back(uint8_t((s >> 8) & 0xFF));
            }
            else
            {
                // 8-bit samples are unsigned with silence at 128, so the tone runs from 102 to
                // 153.
                data.push_back(uint8_t(128 + v * 127));
            }
        }
    }
    return data;
}

// the plain mixing function over 32 looping voices of the given source format
void BM_MixVoicesOneSecond(benchmark::State& state)
{
    const int channels = int(state.range(0));
    const int bits = int(state.range(1));
    const int rate = int(state.range(2));
    // One second of source, since the frame count equals the rate. The voices only point into it,
    // so it has to outlive them.
    const std::vector<uint8_t> data = Tone(rate, channels, bits);
    std::vector<platform::MixVoice> voices(NumVoices);
    for (int i = 0; i < NumVoices; i++)
    {
        platform::MixVoice& v = voices[size_t(i)];
        v.data = data.data();
        v.frames = uint32_t(rate);
        v.channels = channels;
        v.bitsPerSample = bits;
        v.step = platform::MixStep(uint32_t(rate), OutputRate);
        v.position = uint64_t(i * 997) << 32;
        v.gainLeft = 0.5f;
        v.gainRight = 0.25f;
        // The source lasts one second but the run as long as the framework decides, so the voices
        // loop to stay busy.
        v.looping = true;
        v.playing = true;
    }
    std::vector<int16_t> out(Block * 2);
    for (auto _ : state)
    {
        // Whole blocks only: 43 blocks make 44032 frames, short of 44100, so 44 are mixed, or
        // 45056 frames.
        for (int done = 0; done < OutputRate; done += Block)
        {
            platform::MixVoices(voices.data(), NumVoices, out.data(), Block);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel("per second of audio");
}
// The order of the values is the order of state.range(0) to range(2). The rates are a half, the
// whole and a quarter of the output rate.
BENCHMARK(BM_MixVoicesOneSecond)
    ->ArgNames({"channels", "bits", "rate"})
    ->Args({1, 16, 22050})
    ->Args({2, 16, 44100})
    ->Args({1, 8, 11025})
    ->Unit(benchmark::kMicrosecond);

// the device's whole render step: 32 playing 3D buffers, gains from distance and direction
void BM_DeviceRenderOneSecond3D(benchmark::State& state)
{
    platform::DsDevice* device = nullptr;
    platform::DsCreateOfflineDevice(OutputRate, &device);
    const std::vector<uint8_t> data = Tone(22050, 1, 16);
    std::vector<platform::DsBuffer*> buffers;
    for (int i = 0; i < NumVoices; i++)
    {
        platform::DsBufferDesc desc;
        desc.flags = platform::DsbCapsCtrl3D | platform::DsbCapsCtrlVolume;
        desc.bytes = uint32_t(data.size());
        desc.format.channels = 1;
        desc.format.samplesPerSec = 22050;
        desc.format.bitsPerSample = 16;
        // Derived from the fields above: one channel of 16 bits is 2 bytes a frame, and 22050
        // frames a second make 44100 bytes.
        desc.format.blockAlign = 2;
        desc.format.avgBytesPerSec = 44100;
        platform::DsBuffer* b = nullptr;
        platform::DsCreateBuffer(device, desc, &b);
        platform::Ds3DBuffer params;
        // A grid of 8 by 4 with x from -4 to 3 and z from 1 to 4, so the buffers differ in
        // distance and direction and none sits at the origin.
        params.position = {float(i % 8) - 4.0f, 0.0f, float(i / 8) + 1.0f};
        platform::DsSet3DParameters(b, params);
        platform::DsPlay(b, 0, platform::DsbPlayLooping);
        buffers.push_back(b);
    }
    std::vector<int16_t> out(Block * 2);
    for (auto _ : state)
    {
        for (int done = 0; done < OutputRate; done += Block)
        {
            platform::DsRender(device, out.data(), Block);
        }
        benchmark::DoNotOptimize(out.data());
    }
    // The framework may call this function several times, so each call gives back its own buffers,
    // and then the device they were created on.
    for (platform::DsBuffer* b : buffers)
    {
        platform::DsReleaseBuffer(b);
    }
    platform::DsReleaseDevice(device);
    state.SetLabel("per second of audio");
}
BENCHMARK(BM_DeviceRenderOneSecond3D)->Unit(benchmark::kMicrosecond);
}
