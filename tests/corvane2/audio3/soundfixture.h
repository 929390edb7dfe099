#pragma once
// Sound files made in code for the reader and DirectSound tests: RIFF WAVE files with the
// chunks a test asks for, and Ogg Vorbis files encoded with libvorbisenc.
#include <cstdint>
#include <string>
#include <vector>

namespace soundtest
{
// one RIFF chunk: id and payload (padded to even on output unless told otherwise)
struct Chunk
{
    std::string id;
    std::string payload;
    int64_t declaredSize = -1;  // the size field written; -1 for the payload's size
};

// "RIFF", size, "WAVE" and the chunks; riffSize -1 for the real size
std::string Riff(const std::vector<Chunk>& chunks, int64_t riffSize = -1);
// a 16-byte PCM "fmt " payload (with cbSize when withExtraSize)
std::string PcmFormat(int channels, int rate, int bits, bool withExtraSize = false);
// a plain PCM wave file of the given frames' bytes
std::string Wav(int channels, int rate, int bits, const std::string& data);
// n bytes counting up from start, wrapping at 256
std::string Ramp(int n, int start = 0);

// a sine tone as Ogg Vorbis; frames per channel
std::string OggTone(int channels, int rate, int frames, double hz = 440.0);
}
