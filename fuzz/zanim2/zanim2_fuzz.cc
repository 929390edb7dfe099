// Text animation files ("zanim2"): the keyword lines with their metadata and hotspots, and the
// keys, each sampled as the animators and characters do.
#include "animfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // read where libFuzzer keeps it, with the kernel kept across the reader's stops
    const std::string path = fuzz::ServeInput(data, size, "anim.zanim2");
    fuzz::Engine engine(fuzz::Engine::Kept, "zfuzzfileserver");
    return fuzz::ReadAnimation(engine.Kernel(), path);
}
