// Sound bank files: the global settings, wave bank and sound bank checks that every bank
// passes before the XACT engine reads it. Each check is given the input (a file of another
// kind is refused by its magic); the wave bank as an in-memory and as a streamed bank.
#include "fuzzinput.h"

#include <vector>

#include "platform/audio/xactbankcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string why;
    platform::XactGlobalSettingsInfo settings;
    const int numCategories = platform::CheckXactGlobalSettings(data, size, settings, why) ? settings.numCategories : 4;

    platform::XactWaveBankInfo waves;
    platform::CheckXactWaveBank(data, size, size, waves, why);
    // a streamed bank is checked from the bytes before its wave data alone: the offset of the
    // wave data segment (bytes 44 to 47) says how many the audio layer reads
    if (size >= 52)
    {
        const uint32_t waveDataAt = uint32_t(data[44]) | (uint32_t(data[45]) << 8) | (uint32_t(data[46]) << 16) |
                                    (uint32_t(data[47]) << 24);
        if (waveDataAt >= 52 && waveDataAt <= size)
        {
            // a block of exactly that size, so that a read past it is caught
            const std::vector<uint8_t> header(data, data + waveDataAt);
            platform::XactWaveBankInfo streamed;
            platform::CheckXactWaveBank(header.data(), header.size(), size, streamed, why);
        }
    }

    platform::XactSoundBankInfo sounds;
    platform::CheckXactSoundBank(data, size, numCategories, sounds, why);
    return 0;
}
