#pragma once
//------------------------------------------------------------------------------
//  DDS image files: reading the layout of a file in memory, and writing one.
//
//  Rules:
//  - ParseDds never reads outside the bytes it is given: every surface the
//    header promises must lie wholly inside them, else the file is refused
//    with a reason (a truncated file is not loaded in part).
//  - Surfaces are described, not copied: offsets point into the caller's
//    bytes, which must outlive the DdsImage.
//  - Pixel layouts are the device's: A8R8G8B8 is B, G, R, A in memory (a
//    little-endian 32-bit value 0xAARRGGBB), DXT blocks as stored.
//  - 2D textures and complete cube maps (all six faces) with their mipmaps;
//    volume textures are recognised (so callers can say so) but not laid out.
//------------------------------------------------------------------------------
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::gfx
{
enum class DdsFormat
{
    Unknown,
    A8R8G8B8,
    X8R8G8B8,
    A8B8G8R8,
    X8B8G8R8,
    R8G8B8,
    R5G6B5,
    X1R5G5B5,
    A1R5G5B5,
    A4R4G4B4,
    G16R16,
    A8,
    L8,
    DXT1,
    DXT2,
    DXT3,
    DXT4,
    DXT5,
    R16F,
    G16R16F,
    A16B16G16R16F,
    R32F,
    G32R32F,
    A32B32G32R32F,
};

enum class DdsKind
{
    Texture2D,
    Cube,
    Volume,  // recognised only: no surfaces
};

// one mipmap level of one face
struct DdsSurface
{
    int face;          // 0 for 2D textures; cube faces +X, -X, +Y, -Y, +Z, -Z
    int level;
    int width;
    int height;
    size_t offset;     // from the start of the file's bytes
    size_t size;
    int pitch;         // bytes per row, or per row of 4x4 blocks
};

struct DdsImage
{
    DdsKind kind = DdsKind::Texture2D;
    DdsFormat format = DdsFormat::Unknown;
    int width = 0;
    int height = 0;
    int depth = 1;
    int numLevels = 0;
    std::vector<DdsSurface> surfaces;  // face by face, level by level within a face
};

// true for the block-compressed formats DXT1 to DXT5
bool IsDdsCompressed(DdsFormat format);
// bytes per pixel of an uncompressed format, bytes per 4x4 block of a compressed one; 0 for Unknown
int DdsFormatBytes(DdsFormat format);
// the format's name ("DXT1", "A8R8G8B8", ...)
const char* DdsFormatName(DdsFormat format);
// bytes of one surface of that size
size_t DdsSurfaceSize(DdsFormat format, int width, int height);

// The layout of a DDS file held in data[0 .. size); false with a reason in error when the
// bytes are not a DDS file this layer reads (bad magic or header, unknown pixel format,
// partial cube map, sizes out of range, or surfaces past the end).
bool ParseDds(const uint8_t* data, size_t size, DdsImage& image, std::string& error);

// The bytes of a DDS file: width x height, numLevels levels per face (1 or 6 faces for a
// cube map), the surfaces' bytes in the order of DdsImage::surfaces, tightly packed.
// false when the sizes do not fit the format or the pixel bytes are fewer than needed.
bool WriteDds(DdsFormat format, DdsKind kind, int width, int height, int numLevels,
              const uint8_t* pixels, size_t pixelBytes, std::vector<uint8_t>& file);
}
