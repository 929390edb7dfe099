// RIFF WAVE files through the engine's WAV reader.
#include "audiofuzz.h"

#include "audio3/zwavfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::WriteInput(data, size, "sound.wav");
    fuzz::Engine engine(fuzz::Engine::Shared);
    return fuzz::Run([&] {
        zWavFile wav;
        fuzz::ReadSound(wav, path);
    });
}
