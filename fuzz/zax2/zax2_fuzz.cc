// Binary animation files ("zax2"): the header, the group and curve headers with their metadata
// and hotspots, and the keys, each sampled as the animators and characters do.
#include "animfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::WriteInput(data, size, "anim.zax2");
    fuzz::Engine engine(fuzz::Engine::Shared);
    return fuzz::Run([&] { fuzz::ReadAnimation(engine.Kernel(), path); });
}
