/*
 * Turns image files held in memory into device textures, and textures back into files. Both
 * loaders go through CreateFromMemory, which tells DDS from other files by the first bytes:
 * ParseDds gives a list of surfaces that are converted row by row into the locked texture, while
 * DecodeImage gives one 32-bit picture that becomes a single-level texture. Saving runs the other
 * way: the texture is locked for reading, its rows are packed without padding, and WriteDds or
 * EncodeImage builds the file in memory before it goes to disk. Failures come back as a Result,
 * mostly with a reason in the error string.
 */
#include "platform/gfx/imagefile.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/gfx/dds.h"
#include "platform/gfx/device.h"
#include "platform/gfx/image.h"
#include "platform/gfx/texture.h"
#include "platform/sys/fileio.h"

namespace platform::gfx
{
namespace
{
// the device format a DDS format loads as
Format DeviceFormat(DdsFormat f)
{
    // Several file layouts share one device format, so this mapping is only half of a load: a
    // format folded into another here needs a matching case in ConvertRow, or its bytes land in
    // the texture in the wrong order.
    switch (f)
    {
    case DdsFormat::A8R8G8B8:
    case DdsFormat::A8B8G8R8: return Format::A8R8G8B8;
    case DdsFormat::X8R8G8B8:
    case DdsFormat::X8B8G8R8:
    case DdsFormat::R8G8B8: return Format::X8R8G8B8;
    case DdsFormat::R5G6B5: return Format::R5G6B5;
    case DdsFormat::X1R5G5B5: return Format::X1R5G5B5;
    case DdsFormat::A1R5G5B5: return Format::A1R5G5B5;
    case DdsFormat::A4R4G4B4: return Format::A4R4G4B4;
    case DdsFormat::G16R16: return Format::G16R16;
    case DdsFormat::A8: return Format::A8;
    case DdsFormat::L8: return Format::L8;
    case DdsFormat::DXT1: return Format::DXT1;
    case DdsFormat::DXT2: return Format::DXT2;
    case DdsFormat::DXT3: return Format::DXT3;
    case DdsFormat::DXT4: return Format::DXT4;
    case DdsFormat::DXT5: return Format::DXT5;
    case DdsFormat::R16F: return Format::R16F;
    case DdsFormat::G16R16F: return Format::G16R16F;
    case DdsFormat::A16B16G16R16F: return Format::A16B16G16R16F;
    case DdsFormat::R32F: return Format::R32F;
    case DdsFormat::G32R32F: return Format::G32R32F;
    case DdsFormat::A32B32G32R32F: return Format::A32B32G32R32F;
    case DdsFormat::Unknown: break;
    }
    return Format::Unknown;
}

// the DDS format a device format is saved as; Unknown when DDS has none
DdsFormat FileFormatOf(Format f)
{
    // A8B8G8R8, X8B8G8R8 and R8G8B8 are left out because they load as formats already listed. The
    // DDS format found is therefore one whose rows ConvertRow copies unchanged, which lets
    // SaveTextureToFile write locked rows as they are.
    const DdsFormat all[] = {DdsFormat::A8R8G8B8, DdsFormat::X8R8G8B8, DdsFormat::R5G6B5, DdsFormat::X1R5G5B5,
                             DdsFormat::A1R5G5B5, DdsFormat::A4R4G4B4, DdsFormat::G16R16, DdsFormat::A8,
                             DdsFormat::L8, DdsFormat::DXT1, DdsFormat::DXT2, DdsFormat::DXT3, DdsFormat::DXT4,
                             DdsFormat::DXT5, DdsFormat::R16F, DdsFormat::G16R16F, DdsFormat::A16B16G16R16F,
                             DdsFormat::R32F, DdsFormat::G32R32F, DdsFormat::A32B32G32R32F};
    for (DdsFormat d : all)
    {
        // Searching through DeviceFormat keeps the two directions in step: a format added there is
        // saved once it is also in the list above.
        if (DeviceFormat(d) == f)
        {
            return d;
        }
    }
    return DdsFormat::Unknown;
}

bool IsDds(const void* data, size_t size)
{
    // The size is tested first so that memcmp never reads past a file of fewer than four bytes.
    return size >= 4 && 0 == memcmp(data, "DDS ", 4);
}

// one row of a DDS surface into the device's layout of its format
void ConvertRow(DdsFormat f, const uint8_t* src, uint8_t* dst, size_t srcBytes, int width)
{
    switch (f)
    {
    // Three bytes a pixel grow to four, so srcBytes does not fit the destination here; a row of 10
    // pixels reads 30 bytes and writes 40. The added byte is set to opaque.
    case DdsFormat::R8G8B8:
        for (int x = 0; x < width; x++)
        {
            dst[x * 4 + 0] = src[x * 3 + 0];
            dst[x * 4 + 1] = src[x * 3 + 1];
            dst[x * 4 + 2] = src[x * 3 + 2];
            dst[x * 4 + 3] = 0xFF;
        }
        break;
    // Red and blue change places. The fourth byte is kept only where the format defines it as
    // alpha; for X8B8G8R8 it is replaced by 0xFF.
    case DdsFormat::A8B8G8R8:
    case DdsFormat::X8B8G8R8:
        for (int x = 0; x < width; x++)
        {
            dst[x * 4 + 0] = src[x * 4 + 2];
            dst[x * 4 + 1] = src[x * 4 + 1];
            dst[x * 4 + 2] = src[x * 4 + 0];
            dst[x * 4 + 3] = f == DdsFormat::A8B8G8R8 ? src[x * 4 + 3] : 0xFF;
        }
        break;
    // The layouts agree, so the whole row is copied by its byte count and width plays no part. For
    // compressed formats a row is a line of 4 x 4 blocks. The locked pitch must be at least
    // srcBytes.
    default: memcpy(dst, src, srcBytes); break;
    }
}

// Hides the separate lock calls of cube and flat textures, so callers can loop over faces and
// levels alike. For a flat texture the face is ignored. Each successful lock is paired with
// UnlockSurface for the same face and level.
Result LockSurface(Texture* texture, int face, int level, LockedRect& locked, uint32_t flags)
{
    if (texture->GetType() == ResourceType::CubeTexture)
    {
        return texture->LockCubeRect(CubeFace(face), level, locked, nullptr, flags);
    }
    return texture->LockRect(level, locked, nullptr, flags);
}

Result UnlockSurface(Texture* texture, int face, int level)
{
    if (texture->GetType() == ResourceType::CubeTexture)
    {
        return texture->UnlockCubeRect(CubeFace(face), level);
    }
    return texture->UnlockRect(level);
}

// Surface offsets count from the start of the file, so bytes must be the same buffer that ParseDds
// read. The texture must have the faces and levels the image lists.
Result FillFromDds(Texture* texture, const DdsImage& image, const uint8_t* bytes)
{
    const bool compressed = IsDdsCompressed(image.format);
    for (const DdsSurface& s : image.surfaces)
    {
        LockedRect locked;
        const Result r = LockSurface(texture, s.face, s.level, locked, LockNone);
        if (r != Result::Ok)
        {
            return r;
        }
        // Compressed surfaces are stored in lines of blocks four pixels high, rounded up: a height
        // of 10 gives (10 + 3) / 4 = 3 lines, and the small levels of height 2 or 1 still give
        // one.
        const int rows = compressed ? (s.height + 3) / 4 : s.height;
        for (int y = 0; y < rows; y++)
        {
            // File and texture step by their own pitches, since the device may space its rows
            // differently from the file.
            ConvertRow(image.format, bytes + s.offset + size_t(y) * size_t(s.pitch),
                       static_cast<uint8_t*>(locked.bits) + size_t(y) * size_t(locked.pitch), size_t(s.pitch),
                       s.width);
        }
        UnlockSurface(texture, s.face, s.level);
    }
    return Result::Ok;
}

Result CreateFromMemory(Device* device, const void* data, size_t size, uint32_t usage, Pool pool, bool cube,
                        Texture** texture, std::string& error)
{
    if (!device || !texture)
    {
        return Result::InvalidCall;
    }
    *texture = nullptr;
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (IsDds(data, size))
    {
        DdsImage image;
        if (!ParseDds(bytes, size, image, error))
        {
            return Result::InvalidCall;
        }
        // The second test is needed for a volume file when a flat texture is asked for: it is not
        // a cube, so the first test lets it through.
        if ((image.kind == DdsKind::Cube) != cube || image.kind == DdsKind::Volume)
        {
            error = image.kind == DdsKind::Volume ? "volume textures are not supported"
                                                  : (cube ? "the file holds no cube map" : "the file holds a cube map");
            return Result::InvalidCall;
        }
        const Format format = DeviceFormat(image.format);
        // A cube has square faces, so the width alone serves as its edge. The level count comes
        // from the file, which gives FillFromDds a level to lock for each one stored.
        const Result r = cube ? device->CreateCubeTexture(image.width, image.numLevels, usage, format, pool, texture)
                              : device->CreateTexture(image.width, image.height, image.numLevels, usage, format,
                                                      pool, texture);
        if (r != Result::Ok)
        {
            error = std::string("the device cannot make a ") + FormatName(format) + " texture: " + ResultText(r);
            return r;
        }
        return FillFromDds(*texture, image, bytes);
    }
    if (cube)
    {
        error = "cube maps load from DDS files only";
        return Result::InvalidCall;
    }
    DecodedImage image;
    if (!DecodeImage(bytes, size, image, error))
    {
        return Result::InvalidCall;
    }
    // Both formats take four bytes a pixel in the order DecodeImage delivers, so one copy serves
    // either; the choice only settles whether the fourth byte counts as alpha.
    const Format format = image.hasAlpha ? Format::A8R8G8B8 : Format::X8R8G8B8;
    const Result r = device->CreateTexture(image.width, image.height, 1, usage, format, pool, texture);
    if (r != Result::Ok)
    {
        error = std::string("the device cannot make the texture: ") + ResultText(r);
        return r;
    }
    LockedRect locked;
    if ((*texture)->LockRect(0, locked, nullptr, LockNone) == Result::Ok)
    {
        for (int y = 0; y < image.height; y++)
        {
            memcpy(static_cast<uint8_t*>(locked.bits) + size_t(y) * size_t(locked.pitch),
                   image.bgra.data() + size_t(y) * size_t(image.width) * 4, size_t(image.width) * 4);
        }
        (*texture)->UnlockRect(0);
    }
    return Result::Ok;
}

// a picture cut short (a full disk, a program killed while writing) never takes the name
bool WriteImageFile(const char* path, const std::vector<uint8_t>& bytes, std::string& error)
{
    // WriteWholeFile returns 0 on success and otherwise an error number that strerror can put into
    // words.
    const int written = WriteWholeFile(path, bytes.data(), static_cast<int64_t>(bytes.size()));
    if (0 != written)
    {
        error = std::string("cannot write '") + path + "': " + strerror(written);
        return false;
    }
    return true;
}
}

//------------------------------------------------------------------------------
Result GetImageInfoFromMemory(const void* data, size_t size, ImageInfo& info, std::string& error)
{
    // Resetting first means a failed call leaves default values, not those of an earlier file. For
    // files other than DDS, the depth, level count and resource type also keep these defaults.
    info = ImageInfo();
    if (!data)
    {
        error = "no image bytes";
        return Result::InvalidCall;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (IsDds(data, size))
    {
        DdsImage image;
        if (!ParseDds(bytes, size, image, error))
        {
            return Result::InvalidCall;
        }
        info.width = image.width;
        info.height = image.height;
        info.depth = image.depth;
        info.mipLevels = image.numLevels;
        info.format = DeviceFormat(image.format);
        info.resourceType = image.kind == DdsKind::Cube     ? ResourceType::CubeTexture
                            : image.kind == DdsKind::Volume ? ResourceType::VolumeTexture
                                                            : ResourceType::Texture;
        info.fileFormat = ImageFileFormat::Dds;
        return Result::Ok;
    }
    // The picture is decoded in full just to learn its size and alpha, so this costs about as much
    // as loading its pixels.
    DecodedImage image;
    if (!DecodeImage(bytes, size, image, error))
    {
        return Result::InvalidCall;
    }
    info.width = image.width;
    info.height = image.height;
    info.format = image.hasAlpha ? Format::A8R8G8B8 : Format::X8R8G8B8;
    // DecodedImage records only whether the file was a JPEG, so TGA and BMP files are reported as
    // Png too.
    info.fileFormat = image.isJpeg ? ImageFileFormat::Jpg : ImageFileFormat::Png;
    return Result::Ok;
}

Result CreateTextureFromMemory(Device* device, const void* data, size_t size, uint32_t usage, Pool pool,
                               Texture** texture, std::string& error)
{
    return CreateFromMemory(device, data, size, usage, pool, false, texture, error);
}

Result CreateCubeTextureFromMemory(Device* device, const void* data, size_t size, uint32_t usage, Pool pool,
                                   Texture** texture, std::string& error)
{
    return CreateFromMemory(device, data, size, usage, pool, true, texture, error);
}

Result SaveTextureToFile(const char* path, ImageFileFormat fileFormat, Texture* texture, std::string& error)
{
    if (!path || !texture)
    {
        error = "no file name or no texture";
        return Result::InvalidCall;
    }
    const Format format = texture->GetFormat();
    const bool cube = texture->GetType() == ResourceType::CubeTexture;
    std::vector<uint8_t> file;
    if (fileFormat == ImageFileFormat::Dds)
    {
        const DdsFormat ddsFormat = FileFormatOf(format);
        if (ddsFormat == DdsFormat::Unknown)
        {
            error = std::string("a ") + FormatName(format) + " texture cannot be written as DDS";
            return Result::InvalidCall;
        }
        std::vector<uint8_t> pixels;
        const int levels = texture->GetLevelCount();
        // DDS stores all levels of one face before the next face, hence faces outside and levels
        // inside.
        for (int face = 0; face < (cube ? 6 : 1); face++)
        {
            for (int level = 0; level < levels; level++)
            {
                LockedRect locked;
                if (LockSurface(texture, face, level, locked, LockReadOnly) != Result::Ok)
                {
                    error = "the texture cannot be read";
                    return Result::Failed;
                }
                const int w = texture->GetWidth(level);
                const int h = texture->GetHeight(level);
                const int rows = FormatRows(format, h);
                // The row length is derived from the packed surface size, leaving out padding in
                // the locked pitch: a 16 x 16 A8R8G8B8 level has 1024 bytes in 16 rows, so 64
                // bytes each.
                const size_t rowBytes = DdsSurfaceSize(ddsFormat, w, h) / size_t(rows);
                for (int y = 0; y < rows; y++)
                {
                    const auto* row = static_cast<const uint8_t*>(locked.bits) + size_t(y) * size_t(locked.pitch);
                    pixels.insert(pixels.end(), row, row + rowBytes);
                }
                UnlockSurface(texture, face, level);
            }
        }
        if (!WriteDds(ddsFormat, cube ? DdsKind::Cube : DdsKind::Texture2D, texture->GetWidth(0),
                      texture->GetHeight(0), levels, pixels.data(), pixels.size(), file))
        {
            error = "the DDS file cannot be made";
            return Result::Failed;
        }
    }
    else
    {
        // EncodeImage takes 32-bit B, G, R, A pixels of one picture, so other formats and cubes
        // are turned away. Only level 0 is saved on this path.
        if (cube || (format != Format::A8R8G8B8 && format != Format::X8R8G8B8))
        {
            error = std::string("a ") + FormatName(format) + (cube ? " cube" : "") +
                    " texture can only be written as DDS";
            return Result::InvalidCall;
        }
        LockedRect locked;
        if (texture->LockRect(0, locked, nullptr, LockReadOnly) != Result::Ok)
        {
            error = "the texture cannot be read";
            return Result::Failed;
        }
        const int w = texture->GetWidth(0);
        const int h = texture->GetHeight(0);
        std::vector<uint8_t> bgra(size_t(w) * size_t(h) * 4);
        for (int y = 0; y < h; y++)
        {
            memcpy(bgra.data() + size_t(y) * size_t(w) * 4,
                   static_cast<const uint8_t*>(locked.bits) + size_t(y) * size_t(locked.pitch), size_t(w) * 4);
        }
        texture->UnlockRect(0);
        if (format == Format::X8R8G8B8)
        {
            // The fourth byte of X8R8G8B8 has no meaning, yet the encoder is handed it as alpha;
            // without this, leftover zeros would make the saved picture transparent.
            for (size_t i = 3; i < bgra.size(); i += 4)
            {
                bgra[i] = 0xFF;
            }
        }
        // The enum value is passed as the file format number EncodeImage switches on, and a number
        // it has no case for ends here as InvalidCall. The pitch is w * 4 because the rows were
        // packed above.
        if (!EncodeImage(int(fileFormat), w, h, bgra.data(), w * 4, file, error))
        {
            return Result::InvalidCall;
        }
    }
    // The disk is touched only here, once the file is complete in memory, so earlier failures
    // leave an existing file at the path as it was.
    return WriteImageFile(path, file, error) ? Result::Ok : Result::Failed;
}
}
