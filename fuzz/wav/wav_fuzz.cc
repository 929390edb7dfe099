// RIFF WAVE files through the engine's WAV reader.
#include "audiofuzz.h"

#include "audio3/zwavfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // read where libFuzzer keeps it, with the kernel kept across the reader's stops (the
    // reader on the stack, its file object given back after a stop)
    const std::string path = fuzz::ServeInput(data, size, "sound.wav");
    fuzz::Engine engine(fuzz::Engine::Kept, "zfuzzfileserver");
    return fuzz::Run([&] {
        zWavFile wav;
        fuzz::ReadSound(wav, path);
    });
}
