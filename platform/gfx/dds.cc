/*
 * Reads and writes DDS file headers and works out where each face and mipmap level lies in the
 * file. One format table drives everything: pixel format matching, surface sizes and the header
 * fields written. ParseDds checks the header, fills in the image description and has LayOut list
 * the surfaces, without copying any pixels. WriteDds runs the same LayOut to learn how many pixel
 * bytes it needs, then builds the header and appends them, so both directions agree on the order
 * of faces and levels.
 */
#include "platform/gfx/dds.h"
#include "platform/gfx/image.h"

#include <cstring>

namespace platform::gfx
{
namespace
{
const uint32_t Magic = 0x20534444;  // "DDS "
const size_t HeaderSize = 124;
const size_t PixelFormatSize = 32;
// 128 bytes: the magic and the header. Pixel data starts here, as the extended header is refused.
const size_t FileHeaderBytes = 4 + HeaderSize;

// header flags
const uint32_t DdsdCaps = 0x1, DdsdHeight = 0x2, DdsdWidth = 0x4, DdsdPitch = 0x8, DdsdPixelFormat = 0x1000,
               DdsdMipMapCount = 0x20000, DdsdLinearSize = 0x80000;
// pixel format flags
const uint32_t DdpfAlphaPixels = 0x1, DdpfAlpha = 0x2, DdpfFourCC = 0x4, DdpfRgb = 0x40, DdpfLuminance = 0x20000;
// caps
const uint32_t CapsComplex = 0x8, CapsTexture = 0x1000, CapsMipMap = 0x400000;
// Caps2AllFaces holds six bits, one for each cube face.
const uint32_t Caps2Cube = 0x200, Caps2AllFaces = 0xFC00, Caps2Volume = 0x200000;

// The first character lands in the lowest byte, matching what ReadU32 gets from the file:
// 'D','X','T','1' gives 0x31545844. The casts through uint8_t keep a negative char from spreading
// its sign into the higher bytes.
constexpr uint32_t FourCC(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) | (uint32_t(uint8_t(b)) << 8) | (uint32_t(uint8_t(c)) << 16) |
           (uint32_t(uint8_t(d)) << 24);
}

// One row of the format table. A row is identified either by its fourCC or, when that is 0, by
// pfFlags, bits and the four masks together.
struct FormatInfo
{
    DdsFormat format;
    const char* name;
    int bytes;        // per pixel, or per 4x4 block
    bool compressed;
    uint32_t fourCC;  // 0 for mask-described formats
    uint32_t pfFlags;  // mask-described: the flags that identify it
    uint32_t bits, r, g, b, a;
};

// Mask-described formats are matched on flags and masks; the order only matters for writing.
const FormatInfo Formats[] = {
    {DdsFormat::A8R8G8B8, "A8R8G8B8", 4, false, 0, DdpfRgb | DdpfAlphaPixels, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
    {DdsFormat::X8R8G8B8, "X8R8G8B8", 4, false, 0, DdpfRgb, 32, 0xFF0000, 0xFF00, 0xFF, 0},
    {DdsFormat::A8B8G8R8, "A8B8G8R8", 4, false, 0, DdpfRgb | DdpfAlphaPixels, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000},
    {DdsFormat::X8B8G8R8, "X8B8G8R8", 4, false, 0, DdpfRgb, 32, 0xFF, 0xFF00, 0xFF0000, 0},
    {DdsFormat::R8G8B8, "R8G8B8", 3, false, 0, DdpfRgb, 24, 0xFF0000, 0xFF00, 0xFF, 0},
    {DdsFormat::R5G6B5, "R5G6B5", 2, false, 0, DdpfRgb, 16, 0xF800, 0x7E0, 0x1F, 0},
    {DdsFormat::X1R5G5B5, "X1R5G5B5", 2, false, 0, DdpfRgb, 16, 0x7C00, 0x3E0, 0x1F, 0},
    {DdsFormat::A1R5G5B5, "A1R5G5B5", 2, false, 0, DdpfRgb | DdpfAlphaPixels, 16, 0x7C00, 0x3E0, 0x1F, 0x8000},
    {DdsFormat::A4R4G4B4, "A4R4G4B4", 2, false, 0, DdpfRgb | DdpfAlphaPixels, 16, 0xF00, 0xF0, 0xF, 0xF000},
    {DdsFormat::G16R16, "G16R16", 4, false, 0, DdpfRgb, 32, 0xFFFF, 0xFFFF0000, 0, 0},
    {DdsFormat::A8, "A8", 1, false, 0, DdpfAlpha, 8, 0, 0, 0, 0xFF},
    {DdsFormat::L8, "L8", 1, false, 0, DdpfLuminance, 8, 0xFF, 0, 0, 0},
    {DdsFormat::DXT1, "DXT1", 8, true, FourCC('D', 'X', 'T', '1'), 0, 0, 0, 0, 0, 0},
    {DdsFormat::DXT2, "DXT2", 16, true, FourCC('D', 'X', 'T', '2'), 0, 0, 0, 0, 0, 0},
    {DdsFormat::DXT3, "DXT3", 16, true, FourCC('D', 'X', 'T', '3'), 0, 0, 0, 0, 0, 0},
    {DdsFormat::DXT4, "DXT4", 16, true, FourCC('D', 'X', 'T', '4'), 0, 0, 0, 0, 0, 0},
    {DdsFormat::DXT5, "DXT5", 16, true, FourCC('D', 'X', 'T', '5'), 0, 0, 0, 0, 0, 0},
    // the float formats carry the device's format number as their FourCC
    {DdsFormat::R16F, "R16F", 2, false, 111, 0, 0, 0, 0, 0, 0},
    {DdsFormat::G16R16F, "G16R16F", 4, false, 112, 0, 0, 0, 0, 0, 0},
    {DdsFormat::A16B16G16R16F, "A16B16G16R16F", 8, false, 113, 0, 0, 0, 0, 0, 0},
    {DdsFormat::R32F, "R32F", 4, false, 114, 0, 0, 0, 0, 0, 0},
    {DdsFormat::G32R32F, "G32R32F", 8, false, 115, 0, 0, 0, 0, 0, 0},
    {DdsFormat::A32B32G32R32F, "A32B32G32R32F", 16, false, 116, 0, 0, 0, 0, 0, 0},
};

// Null when the table has no row for the format, which includes Unknown; callers must check unless
// the format is already known to be in the table.
const FormatInfo* FindInfo(DdsFormat format)
{
    for (const FormatInfo& info : Formats)
    {
        if (info.format == format)
        {
            return &info;
        }
    }
    return nullptr;
}

// Assembled byte by byte, so neither the alignment of p nor the byte order of the machine matters.
uint32_t ReadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Overwrites four bytes in place, lowest first; out must already reach at + 4.
void WriteU32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    out[at + 0] = uint8_t(v);
    out[at + 1] = uint8_t(v >> 8);
    out[at + 2] = uint8_t(v >> 16);
    out[at + 3] = uint8_t(v >> 24);
}

// pf points at the 32-byte pixel format block inside the header. The FourCC flag decides the path:
// when it is set, bit count and masks are ignored, and an unlisted code gives Unknown without
// trying them.
DdsFormat MatchPixelFormat(const uint8_t* pf)
{
    const uint32_t flags = ReadU32(pf + 4);
    if (flags & DdpfFourCC)
    {
        const uint32_t fourCC = ReadU32(pf + 8);
        for (const FormatInfo& info : Formats)
        {
            if (info.fourCC != 0 && info.fourCC == fourCC)
            {
                return info.format;
            }
        }
        return DdsFormat::Unknown;
    }
    const uint32_t bits = ReadU32(pf + 12);
    const uint32_t r = ReadU32(pf + 16), g = ReadU32(pf + 20), b = ReadU32(pf + 24), a = ReadU32(pf + 28);
    // Other flag bits are dropped so that they cannot spoil the exact comparison below.
    const uint32_t kindFlags = flags & (DdpfRgb | DdpfAlpha | DdpfLuminance | DdpfAlphaPixels);
    for (const FormatInfo& info : Formats)
    {
        if (info.fourCC != 0 || info.compressed)
        {
            continue;
        }
        // The file's alpha mask counts only for formats that have alpha. A 32-bit RGB file with a
        // leftover alpha mask of 0xFF000000 but no alpha flag therefore still matches X8R8G8B8.
        const uint32_t alpha = (info.pfFlags & (DdpfAlphaPixels | DdpfAlpha)) ? a : 0;
        if (info.pfFlags == kindFlags && info.bits == bits && info.r == r && info.g == g && info.b == b &&
            info.a == alpha)
        {
            return info.format;
        }
    }
    return DdsFormat::Unknown;
}

// Length of the full mipmap chain, set by the longer edge and rounding down: 256 x 64 gives 9
// levels, 5 x 3 gives 3 (5, 2, 1).
int MaxLevels(int width, int height)
{
    int levels = 1;
    int edge = width > height ? width : height;
    while (edge > 1)
    {
        edge /= 2;
        levels++;
    }
    return levels;
}

// appends the surfaces of every face and level; their total size in bytes
uint64_t LayOut(DdsImage& image, int numFaces)
{
    // Not checked for null: the format must be in the table, which both callers make sure of
    // first.
    const FormatInfo* info = FindInfo(image.format);
    uint64_t offset = FileHeaderBytes;
    // All levels of one face come before the next face starts.
    for (int face = 0; face < numFaces; face++)
    {
        int w = image.width;
        int h = image.height;
        for (int level = 0; level < image.numLevels; level++)
        {
            DdsSurface s;
            s.face = face;
            s.level = level;
            s.width = w;
            s.height = h;
            // Counted from the start of the file, header included, whereas the returned total
            // leaves the header out.
            s.offset = static_cast<size_t>(offset);
            s.size = DdsSurfaceSize(image.format, w, h);
            // Bytes in one row of pixels, or in one row of blocks when compressed: a DXT1 surface
            // 10 pixels wide has 3 blocks, so 24 bytes.
            s.pitch = info->compressed ? ((w + 3) / 4) * info->bytes : w * info->bytes;
            image.surfaces.push_back(s);
            offset += s.size;
            // Each edge halves on its own and stops at 1, so 8 x 2 goes on to 4 x 1, 2 x 1 and 1 x
            // 1.
            w = w > 1 ? w / 2 : 1;
            h = h > 1 ? h / 2 : 1;
        }
    }
    return offset - FileHeaderBytes;
}
}

//------------------------------------------------------------------------------
bool IsDdsCompressed(DdsFormat format)
{
    const FormatInfo* info = FindInfo(format);
    return info && info->compressed;
}

// The unit depends on the format: bytes per pixel, or per 4x4 block for compressed ones; 0 for a
// format not in the table.
int DdsFormatBytes(DdsFormat format)
{
    const FormatInfo* info = FindInfo(format);
    return info ? info->bytes : 0;
}

const char* DdsFormatName(DdsFormat format)
{
    const FormatInfo* info = FindInfo(format);
    return info ? info->name : "Unknown";
}

size_t DdsSurfaceSize(DdsFormat format, int width, int height)
{
    const FormatInfo* info = FindInfo(format);
    if (!info || width <= 0 || height <= 0)
    {
        return 0;
    }
    if (info->compressed)
    {
        // Partial blocks count as whole ones: in DXT1 a 5 x 5 surface takes 2 x 2 blocks, 32
        // bytes, and a 1 x 1 level still takes 8.
        return size_t((width + 3) / 4) * size_t((height + 3) / 4) * size_t(info->bytes);
    }
    return size_t(width) * size_t(height) * size_t(info->bytes);
}

//------------------------------------------------------------------------------
bool ParseDds(const uint8_t* data, size_t size, DdsImage& image, std::string& error)
{
    // Earlier contents are dropped even if parsing fails. A late failure leaves some fields filled
    // in, so callers have to go by the return value.
    image = DdsImage();
    // Covers every header read below, since all of them lie within these 128 bytes.
    if (!data || size < FileHeaderBytes)
    {
        error = "file too short for a DDS header";
        return false;
    }
    if (ReadU32(data) != Magic)
    {
        error = "not a DDS file (bad magic)";
        return false;
    }
    const uint8_t* h = data + 4;
    if (ReadU32(h) != HeaderSize || ReadU32(h + 72) != PixelFormatSize)
    {
        error = "bad DDS header size";
        return false;
    }
    const uint32_t flags = ReadU32(h + 4);
    const uint32_t height = ReadU32(h + 8);
    const uint32_t width = ReadU32(h + 12);
    const uint32_t depth = ReadU32(h + 20);
    const uint32_t mipCount = ReadU32(h + 24);
    const uint32_t caps2 = ReadU32(h + 108);
    if (width == 0 || height == 0 || width > uint32_t(MaxImageEdge) || height > uint32_t(MaxImageEdge))
    {
        error = "DDS size out of range (" + std::to_string(width) + " x " + std::to_string(height) + ")";
        return false;
    }
    // Tested ahead of the table lookup, which would only report an unknown format. The code means
    // something only when the FourCC flag is set.
    if (ReadU32(h + 72 + 8) == FourCC('D', 'X', '1', '0') && (ReadU32(h + 72 + 4) & DdpfFourCC))
    {
        error = "DDS files with the extended (DX10) header are not supported";
        return false;
    }
    image.format = MatchPixelFormat(h + 72);
    if (image.format == DdsFormat::Unknown)
    {
        error = "unknown DDS pixel format";
        return false;
    }
    image.width = int(width);
    image.height = int(height);
    // Without the flag, or with a count of 0, the file has just the top level. Capping at 32 keeps
    // a huge count from turning negative as an int; an int edge allows at most 31 levels, so a
    // capped count still fails the next check.
    image.numLevels = ((flags & DdsdMipMapCount) && mipCount > 0) ? int(mipCount > 32 ? 32 : mipCount) : 1;
    if (image.numLevels > MaxLevels(image.width, image.height))
    {
        error = "DDS file claims " + std::to_string(mipCount) + " mipmap levels for " + std::to_string(width) +
                " x " + std::to_string(height);
        return false;
    }
    int numFaces = 1;
    // Tested before the cube flag, so a file with both is a volume. Volumes return with their
    // description only: surfaces stays empty and the pixel data is not measured.
    if (caps2 & Caps2Volume)
    {
        image.kind = DdsKind::Volume;
        image.depth = depth > 0 ? int(depth) : 1;
        return true;
    }
    if (caps2 & Caps2Cube)
    {
        // LayOut numbers six faces in a row, so a missing one would shift the offsets of those
        // after it.
        if ((caps2 & Caps2AllFaces) != Caps2AllFaces)
        {
            error = "DDS cube map without all six faces";
            return false;
        }
        if (width != height)
        {
            error = "DDS cube map faces are not square";
            return false;
        }
        image.kind = DdsKind::Cube;
        numFaces = 6;
    }
    const uint64_t needed = LayOut(image, numFaces);
    // The subtraction cannot wrap because size was checked against the header at the top. Extra
    // bytes after the last surface are accepted. A 4 x 4 DXT1 image with 3 levels needs 8 + 8 + 8
    // = 24 bytes.
    if (needed > uint64_t(size - FileHeaderBytes))
    {
        error = "DDS file truncated: " + std::to_string(size - FileHeaderBytes) + " bytes of pixel data, " +
                std::to_string(needed) + " needed";
        // Some of these surfaces reach past the end of the data, so none are handed out.
        image.surfaces.clear();
        return false;
    }
    return true;
}

//------------------------------------------------------------------------------
bool WriteDds(DdsFormat format, DdsKind kind, int width, int height, int numLevels, const uint8_t* pixels,
              size_t pixelBytes, std::vector<uint8_t>& file)
{
    // Everything is validated before file is touched, so a false return leaves it as it was.
    // Volumes are refused.
    const FormatInfo* info = FindInfo(format);
    if (!info || kind == DdsKind::Volume || width <= 0 || height <= 0 || width > MaxImageEdge ||
        height > MaxImageEdge || numLevels < 1 || numLevels > MaxLevels(width, height) || (kind == DdsKind::Cube && width != height))
    {
        return false;
    }
    DdsImage image;
    image.kind = kind;
    image.format = format;
    image.width = width;
    image.height = height;
    image.numLevels = numLevels;
    // pixels must hold the surfaces tightly packed in LayOut's order, face by face and largest
    // level first. Bytes beyond the total are ignored.
    const uint64_t bytes = LayOut(image, kind == DdsKind::Cube ? 6 : 1);
    if (!pixels || pixelBytes < bytes)
    {
        return false;
    }

    // Gives WriteU32 its room and zeroes the fields not set below, such as depth. It also discards
    // the old contents, so pixels must not point into file.
    file.assign(FileHeaderBytes, 0);
    WriteU32(file, 0, Magic);
    const size_t h = 4;
    uint32_t flags = DdsdCaps | DdsdHeight | DdsdWidth | DdsdPixelFormat;
    flags |= info->compressed ? DdsdLinearSize : DdsdPitch;
    if (numLevels > 1)
    {
        flags |= DdsdMipMapCount;
    }
    WriteU32(file, h + 0, HeaderSize);
    WriteU32(file, h + 4, flags);
    WriteU32(file, h + 8, uint32_t(height));
    WriteU32(file, h + 12, uint32_t(width));
    // Total size of the top level when compressed, bytes per row otherwise: 16 x 16 gives 128 for
    // DXT1 and 64 for A8R8G8B8.
    WriteU32(file, h + 16, uint32_t(info->compressed ? image.surfaces[0].size : size_t(image.surfaces[0].pitch)));
    WriteU32(file, h + 24, uint32_t(numLevels));
    const size_t pf = h + 72;
    WriteU32(file, pf + 0, PixelFormatSize);
    if (info->fourCC != 0)
    {
        WriteU32(file, pf + 4, DdpfFourCC);
        WriteU32(file, pf + 8, info->fourCC);
    }
    else
    {
        WriteU32(file, pf + 4, info->pfFlags);
        WriteU32(file, pf + 12, info->bits);
        WriteU32(file, pf + 16, info->r);
        WriteU32(file, pf + 20, info->g);
        WriteU32(file, pf + 24, info->b);
        WriteU32(file, pf + 28, info->a);
    }
    uint32_t caps = CapsTexture;
    if (numLevels > 1)
    {
        caps |= CapsComplex | CapsMipMap;
    }
    if (kind == DdsKind::Cube)
    {
        caps |= CapsComplex;
        // All six face bits are set, as ParseDds refuses a cube map lacking one.
        WriteU32(file, h + 108, Caps2Cube | Caps2AllFaces);
    }
    WriteU32(file, h + 104, caps);
    file.insert(file.end(), pixels, pixels + bytes);
    return true;
}
}
