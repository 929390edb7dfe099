// Ogg Vorbis files through the engine's Ogg reader.
#include "audiofuzz.h"

#include "audio3/coggfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::WriteInput(data, size, "sound.ogg");
    fuzz::Engine engine(fuzz::Engine::Shared);
    return fuzz::Run([&] {
        COggFile ogg;
        fuzz::ReadSound(ogg, path);
    });
}
