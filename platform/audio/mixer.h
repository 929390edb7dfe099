#pragma once
//------------------------------------------------------------------------------
//  The software mixer under the DirectSound-style buffers: a plain function
//  that adds voices into a stereo 16-bit output block. It owns nothing and
//  touches nothing but its arguments, so tests and benchmarks call it directly
//  and the device's audio callback calls it under the device lock.
//------------------------------------------------------------------------------
#include <cstdint>

namespace platform
{
struct MixVoice
{
    const uint8_t* data = nullptr;  // interleaved PCM, not owned
    uint32_t frames = 0;            // whole frames in data
    int channels = 1;               // 1 or 2 (more: the first two are used)
    int bitsPerSample = 16;         // 8 (unsigned) or 16 (signed little-endian)
    uint64_t position = 0;          // in frames, 32.32 fixed point
    uint64_t step = 1ull << 32;     // source frames per output frame, 32.32 fixed point
    float gainLeft = 1.0f;          // linear
    float gainRight = 1.0f;
    bool looping = false;           // wraps at the end; otherwise stops there
    bool playing = false;           // cleared when a non-looping voice reaches its end
};

// the 32.32 step that plays sourceRate frames per second at outputRate
uint64_t MixStep(uint32_t sourceRate, uint32_t outputRate);

// Mixes numFrames stereo frames of every playing voice into out (overwritten, 2 x numFrames
// samples), clipping to 16 bits; advances the voices. Each output sample is interpolated
// linearly between the two source frames around the position: a looping voice's last frame
// leads into its first, a non-looping voice holds its last frame and never reads beyond it.
void MixVoices(MixVoice* voices, int numVoices, int16_t* out, int numFrames);
}
