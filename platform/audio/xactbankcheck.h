#pragma once
//------------------------------------------------------------------------------
//  Checks of XACT bank files before they reach the XACT engine.
//
//  The engine's own readers trust every count and offset in a bank: a
//  truncated or damaged file makes them read past the end of the buffer, and
//  a sound that names a missing wave bank or wave crashes it at play time. So
//  every bank is walked here first, in the order the engine reads it, with
//  every read bounds-checked, and only the subset we can vouch for passes:
//  PCM waves, simple cues that point straight at sounds, sounds whose tracks
//  only play waves, no RPC, DSP, variation or transition data. What passes is
//  described by the records below, which the layer keeps for its own checks
//  at play time and for durations and loop counts.
//------------------------------------------------------------------------------
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform
{
struct XactGlobalSettingsInfo
{
    int numCategories = 0;
    bool hasSpeedOfSound = false;  // 3D positioning reads it
    std::vector<std::string> categoryNames;
};

struct XactWaveInfo
{
    uint32_t frames = 0;
    uint32_t sampleRate = 0;
    uint32_t channels = 0;
};

struct XactWaveBankInfo
{
    std::string name;      // the key sound banks refer to it by
    bool streaming = false;
    uint32_t headerBytes = 0;  // bytes before the wave data: what must be read to check a streamed bank
    std::vector<XactWaveInfo> waves;
};

// One wave a cue plays: the index into the sound bank's wave bank names, and the wave's index.
struct XactWaveRef
{
    int waveBank = 0;
    int waveIndex = 0;
};

struct XactCueInfo
{
    std::string name;               // empty when the bank has no names
    std::vector<XactWaveRef> waves; // in track order; the first is the one durations come from
    int loopCount = 0;              // of the first track's wave: 0 once, 255 endless
};

struct XactSoundBankInfo
{
    std::vector<std::string> waveBankNames;
    std::vector<XactCueInfo> cues;
};

// Each returns false with a reason when the bytes are not a bank it can vouch for.
bool CheckXactGlobalSettings(const uint8_t* data, size_t size, XactGlobalSettingsInfo& info, std::string& why);
// data holds at least the bytes before the wave data (all of an in-memory bank); fileSize is
// the whole file's size, so that a streamed bank's waves can be checked without reading them
bool CheckXactWaveBank(const uint8_t* data, size_t size, size_t fileSize, XactWaveBankInfo& info, std::string& why);
// numCategories: of the engine's global settings; a sound's category must lie below it
bool CheckXactSoundBank(const uint8_t* data, size_t size, int numCategories, XactSoundBankInfo& info,
                        std::string& why);
}
