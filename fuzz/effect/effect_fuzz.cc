// Effect files: the XML text of an effect parsed into its description.
#include "fuzzinput.h"

#include "platform/gfx/effectfile.h"

// Parses the raw input bytes as an effect and, when that succeeds, reads the vertex and fragment
// source of each pass to its last byte. The size goes along because libFuzzer's data has no
// terminating zero.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::gfx::EffectDesc desc;
    std::string error;
    if (platform::gfx::ParseEffectFile(reinterpret_cast<const char*>(data), size, desc, error))
    {
        for (const platform::gfx::EffectTechniqueDecl& t : desc.techniques)
        {
            for (const platform::gfx::EffectPassDecl& p : t.passes)
            {
                fuzz::Consume(p.vertexSource.data(), p.vertexSource.size());
                fuzz::Consume(p.fragmentSource.data(), p.fragmentSource.size());
            }
        }
    }
    return 0;
}
