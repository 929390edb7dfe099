/*
 * Drives a sound reader from open to close through one buffer, which each read overwrites.
 */
#include "audiofuzz.h"

#include <vector>

#include "audio3/zaudiofile.h"

namespace fuzz
{
namespace
{
constexpr int Piece = 4099;
constexpr int MaxBytes = 1 << 20;
}

void ReadSound(zAudioFile& reader, const std::string& path)
{
    if (!reader.Open(path.c_str()))
    {
        return;
    }
    if (const zWaveFormat* format = reader.GetFormat())
    {
        Consume(format, sizeof(*format));
    }
    std::vector<uint8_t> buffer(Piece);
    int total = 0;
    int n = 0;
    // The cap is tested before a read, so the total may pass it: full pieces end after 256 reads,
    // at 1049344 bytes.
    while (total < MaxBytes && (n = reader.Read(buffer.data(), Piece)) > 0)
    {
        Consume(buffer.data(), size_t(n));
        total += n;
    }
    if (reader.Reset())
    {
        reader.Read(buffer.data(), Piece);
    }
    reader.Close();
}
}
