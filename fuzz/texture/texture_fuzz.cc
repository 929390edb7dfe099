// Texture files: DDS files (every surface the layout hands out is read row by row, as the
// texture upload reads it) and the other image files (JPEG, PNG, TGA, BMP) decoded whole,
// through the entry the texture class asks first for a file's size and format.
#include "fuzzinput.h"

#include "platform/gfx/dds.h"
#include "platform/gfx/image.h"
#include "platform/gfx/imagefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace platform::gfx;
    std::string error;
    ImageInfo info;
    GetImageInfoFromMemory(data, size, info, error);

    DdsImage dds;
    if (ParseDds(data, size, dds, error))
    {
        const bool compressed = IsDdsCompressed(dds.format);
        for (const DdsSurface& s : dds.surfaces)
        {
            const size_t rows = size_t(compressed ? (s.height + 3) / 4 : s.height);
            fuzz::Consume(data + s.offset, rows * size_t(s.pitch));
        }
    }
    return 0;
}
