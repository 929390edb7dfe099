#pragma once
//------------------------------------------------------------------------------
//  The XACT bank files we write ourselves (no Linux tool writes them): global
//  settings (.xgs), wave banks (.xwb) and sound banks (.xsb), in content
//  version 46, laid out section by section in the order the reader walks
//  them, with every offset and name index filled in as well.
//
//  Volume bytes are always 180 (unity) and instance limits 255: zero-filled
//  defaults would mean silence or a sound that never plays. Waves are 8- or
//  16-bit PCM; 16-bit samples are little-endian, 8-bit ones unsigned.
//------------------------------------------------------------------------------
#include <cstdint>
#include <string>
#include <vector>

namespace xactbank
{
// The categories every global settings file holds, in index order.
extern const char* const CategoryNames[6];

// One wave of a wave bank: interleaved PCM frames.
struct Wave
{
    std::string name;             // at most 63 characters
    int channels = 1;             // 1..7
    int sampleRate = 44100;       // below 262144
    int bitsPerSample = 16;       // 8 or 16
    std::vector<uint8_t> data;    // whole frames
    uint32_t loopStart = 0;       // frames
    uint32_t loopLength = 0;      // frames; 0 = the whole wave

    uint32_t FrameCount() const;
};

struct WaveBank
{
    std::string name;             // the key sound banks use; at most 63 characters
    bool streaming = false;       // waves aligned to 2048 bytes, no entry names
    std::vector<Wave> waves;
};

// One cue with the sound it points at.
struct Cue
{
    std::string name;
    int category = 1;             // index into CategoryNames
    int waveBank = 0;             // index into SoundBank::waveBankNames
    int waveIndex = 0;            // index of the wave in that bank
    int loopCount = 0;            // 0 once, 255 endless
    bool shortForm = false;       // one implicit track, no loop field
};

struct SoundBank
{
    std::string name;
    std::vector<std::string> waveBankNames;
    std::vector<Cue> cues;
};

std::vector<uint8_t> WriteGlobalSettings();
std::vector<uint8_t> WriteWaveBank(const WaveBank& bank);
std::vector<uint8_t> WriteSoundBank(const SoundBank& bank);

// A 16-bit PCM tone: the sum of the frequencies (Hz) at equal amplitude, the same on every
// channel, with 5 ms fades so it does not click.
Wave MakeTone(const std::string& name, const std::vector<double>& frequencies, double seconds,
              int sampleRate, int channels, int bitsPerSample);

// Reads a bank description (see sample/audio/banks.txt) and writes its files into outDir.
// On failure the message says which line is wrong.
bool BuildFromDescription(const std::string& descriptionPath, const std::string& outDir, std::string& error);
}
