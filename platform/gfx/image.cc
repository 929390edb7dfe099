#include "platform/gfx/image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>

namespace platform::gfx
{
namespace
{
void AppendEncodedBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// R, G, B, A rows (the encoders' order) from B, G, R, A rows
std::vector<uint8_t> ToRgba(int width, int height, const uint8_t* bgra, int pitch)
{
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; y++)
    {
        const uint8_t* src = bgra + size_t(y) * size_t(pitch);
        uint8_t* dst = rgba.data() + size_t(y) * size_t(width) * 4;
        for (int x = 0; x < width; x++)
        {
            dst[x * 4 + 0] = src[x * 4 + 2];
            dst[x * 4 + 1] = src[x * 4 + 1];
            dst[x * 4 + 2] = src[x * 4 + 0];
            dst[x * 4 + 3] = src[x * 4 + 3];
        }
    }
    return rgba;
}

// red, green, blue as floats 0..1, rows from the top
std::vector<float> ToRgbFloat(int width, int height, const std::vector<uint8_t>& rgba)
{
    std::vector<float> rgb(size_t(width) * size_t(height) * 3);
    for (size_t i = 0, n = size_t(width) * size_t(height); i < n; i++)
    {
        for (int c = 0; c < 3; c++)
        {
            rgb[i * 3 + c] = float(rgba[i * 4 + c]) / 255.0f;
        }
    }
    return rgb;
}

void AppendText(std::vector<uint8_t>& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
}

uint32_t U16(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
}

uint32_t U32(const uint8_t* p)
{
    return U16(p) | (U16(p + 2) << 16);
}

uint32_t U32BigEndian(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool StartsWith(const uint8_t* data, size_t size, const char* magic, size_t n)
{
    return size >= n && 0 == memcmp(data, magic, n);
}

bool StartsWith(const uint8_t* data, size_t size, const char* magic)
{
    return StartsWith(data, size, magic, strlen(magic));
}

// The formats the decoder knows besides those the game's files come in (GIF, PSD, HDR, PIC,
// PNM), by the signatures it takes them by. Nothing the game loads or writes for itself is in
// one of them, and the decoder is not safe with all of them (a binary PGM header without its
// pixels makes it read past the bytes it was given): they are refused before it sees them.
bool IsUnusedFormat(const uint8_t* data, size_t size)
{
    const char* unused[] = {"GIF8", "8BPS", "#?", "\x53\x80\xF6\x34", "P5", "P6"};
    for (const char* magic : unused)
    {
        if (StartsWith(data, size, magic))
        {
            return true;
        }
    }
    return false;
}

// BMP: the file header (14 bytes), then an information header whose first four bytes give its
// size; the decoder reads uncompressed rows and bit fields only, from the offset the file
// header gives.
bool CheckBmp(const uint8_t* data, size_t size, int w, int h, std::string& error)
{
    const size_t fileHeader = 14;
    if (size < fileHeader + 4)
    {
        error = "BMP file cut short in its header";
        return false;
    }
    const uint32_t infoSize = U32(data + fileHeader);
    if (infoSize != 12 && infoSize != 40 && infoSize != 56 && infoSize != 108 && infoSize != 124)
    {
        error = "BMP header of an unknown size (" + std::to_string(infoSize) + " bytes)";
        return false;
    }
    if (size < fileHeader + infoSize)
    {
        error = "BMP file cut short in its header";
        return false;
    }
    const bool os2 = infoSize == 12;
    const uint32_t compression = os2 ? 0 : U32(data + 30);
    // bit fields after the plain 40-byte header: the three colour masks
    const uint64_t masks = (infoSize == 40 && compression == 3) ? 12 : 0;
    if (size < fileHeader + infoSize + masks)
    {
        error = "BMP file cut short in its header";
        return false;
    }
    if (compression != 0 && compression != 3)
    {
        error = "BMP compression " + std::to_string(compression) + " is not read";
        return false;
    }
    const uint64_t offset = U32(data + 10);
    const uint64_t bits = U16(data + (os2 ? 24 : 28));
    const uint64_t rowBytes = (uint64_t(w) * bits + 31) / 32 * 4;
    if (offset < fileHeader + infoSize + masks || offset + rowBytes * uint64_t(h) > size)
    {
        error = "image file cut short (" + std::to_string(w) + " x " + std::to_string(h) + " pixels announced)";
        return false;
    }
    return true;
}

// PNG: the signature, then chunks (length, type, data, check sum), the image header first, up to
// the end chunk. The decoder sets aside what a chunk's length announces before it reads the
// chunk: a few bytes could make it reserve gigabytes, so every chunk must lie wholly inside
// the file.
bool CheckPng(const uint8_t* data, size_t size, std::string& error)
{
    if (size < 8 + 8 + 13 + 4 || U32BigEndian(data + 8) != 13 || 0 != memcmp(data + 12, "IHDR", 4))
    {
        error = "PNG file without a whole image header";
        return false;
    }
    for (size_t at = 8;;)
    {
        if (size - at < 12 || U32BigEndian(data + at) > size - at - 12)
        {
            error = "PNG file cut short in a chunk";
            return false;
        }
        const bool end = 0 == memcmp(data + at + 4, "IEND", 4);
        at += 12 + size_t(U32BigEndian(data + at));
        if (end)
        {
            return true;
        }
    }
}

// TGA has no signature: it is what the decoder takes when no other format's signature
// matches. The decoder fills what a truncated file lacks with zeros, so a few bytes could claim
// a picture of hundreds of megabytes: the bytes it must hold for its size are checked.
bool CheckTga(const uint8_t* data, size_t size, int w, int h, std::string& error)
{
    const std::string cutShort =
        "image file cut short (" + std::to_string(w) + " x " + std::to_string(h) + " pixels announced)";
    if (size < 18)
    {
        // not even the header of a TGA file
        error = cutShort;
        return false;
    }
    const uint64_t pixels = uint64_t(w) * uint64_t(h);
    const uint32_t type = data[2];
    const uint64_t pixelBytes = (uint64_t(data[16]) + 7) / 8;
    const uint64_t mapBytes = data[1] ? uint64_t(U16(data + 5)) * ((uint64_t(data[7]) + 7) / 8) : 0;
    const uint64_t header = 18 + uint64_t(data[0]) + mapBytes;
    bool whole = true;
    if (type >= 1 && type <= 3)
    {
        whole = header + pixels * pixelBytes <= size;
    }
    else if (type >= 9 && type <= 11)
    {
        // run-length packets: a count byte, then one pixel for a run or the pixels of a raw
        // packet; every pixel must be covered by packets wholly inside the file
        uint64_t at = header;
        for (uint64_t covered = 0; whole && covered < pixels;)
        {
            if (at >= size)
            {
                whole = false;
                break;
            }
            const uint64_t count = uint64_t(data[at] & 0x7f) + 1;
            at += 1 + ((data[at] & 0x80) ? pixelBytes : count * pixelBytes);
            covered += count;
        }
        whole = whole && at <= size;
    }
    if (!whole)
    {
        error = cutShort;
    }
    return whole;
}

// Each format's header is checked against the bytes there before the decoder reads the file
// (the formats it must not see at all are refused before it is asked for the size).
bool CheckHeader(const uint8_t* data, size_t size, int w, int h, std::string& error)
{
    if (StartsWith(data, size, "BM"))
    {
        return CheckBmp(data, size, w, h, error);
    }
    if (StartsWith(data, size, "\x89PNG\r\n\x1a\n"))
    {
        return CheckPng(data, size, error);
    }
    if (StartsWith(data, size, "\xFF\xD8"))
    {
        // the start-of-image marker is followed by the next marker; the decoder reads the
        // segments after it with its own bounds checks
        if (!StartsWith(data, size, "\xFF\xD8\xFF"))
        {
            error = "JPEG file without a marker after its start";
            return false;
        }
        return true;
    }
    return CheckTga(data, size, w, h, error);
}
}

//------------------------------------------------------------------------------
bool DecodeImage(const uint8_t* data, size_t size, DecodedImage& image, std::string& error)
{
    image = DecodedImage();
    if (!data || size == 0 || size > size_t(INT32_MAX))
    {
        error = "no image bytes";
        return false;
    }
    if (IsUnusedFormat(data, size))
    {
        error = "image file format not read here (JPEG, PNG, TGA and BMP are)";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, int(size), &w, &h, &channels))
    {
        error = std::string("not an image file: ") + stbi_failure_reason();
        return false;
    }
    if (w <= 0 || h <= 0 || w > MaxImageEdge || h > MaxImageEdge)
    {
        error = "image size out of range (" + std::to_string(w) + " x " + std::to_string(h) + ")";
        return false;
    }
    if (!CheckHeader(data, size, w, h, error))
    {
        return false;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, int(size), &w, &h, &channels, 4);
    if (!pixels)
    {
        error = std::string("image cannot be decoded: ") + stbi_failure_reason();
        return false;
    }
    image.width = w;
    image.height = h;
    image.hasAlpha = channels == 2 || channels == 4;
    image.isJpeg = size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
    image.bgra.resize(size_t(w) * size_t(h) * 4);
    for (size_t i = 0, n = size_t(w) * size_t(h); i < n; i++)
    {
        image.bgra[i * 4 + 0] = pixels[i * 4 + 2];
        image.bgra[i * 4 + 1] = pixels[i * 4 + 1];
        image.bgra[i * 4 + 2] = pixels[i * 4 + 0];
        image.bgra[i * 4 + 3] = pixels[i * 4 + 3];
    }
    stbi_image_free(pixels);
    return true;
}

bool EncodeImage(int fileFormat, int width, int height, const uint8_t* bgra, int pitch, std::vector<uint8_t>& file,
                 std::string& error)
{
    file.clear();
    if (!bgra || width <= 0 || height <= 0 || pitch < width * 4)
    {
        error = "no pixels to save";
        return false;
    }
    const std::vector<uint8_t> rgba = ToRgba(width, height, bgra, pitch);
    int ok = 0;
    switch (fileFormat)
    {
    case 0:
    case 6: ok = stbi_write_bmp_to_func(AppendEncodedBytes, &file, width, height, 4, rgba.data()); break;
    case 1: ok = stbi_write_jpg_to_func(AppendEncodedBytes, &file, width, height, 4, rgba.data(), 90); break;
    case 2: ok = stbi_write_tga_to_func(AppendEncodedBytes, &file, width, height, 4, rgba.data()); break;
    case 3: ok = stbi_write_png_to_func(AppendEncodedBytes, &file, width, height, 4, rgba.data(), width * 4); break;
    case 5:
    {
        AppendText(file, "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n");
        for (size_t i = 0, n = size_t(width) * size_t(height); i < n; i++)
        {
            file.insert(file.end(), rgba.begin() + long(i * 4), rgba.begin() + long(i * 4 + 3));
        }
        ok = 1;
        break;
    }
    case 7:
    {
        const std::vector<float> rgb = ToRgbFloat(width, height, rgba);
        ok = stbi_write_hdr_to_func(AppendEncodedBytes, &file, width, height, 3, rgb.data());
        break;
    }
    case 8:
    {
        // little-endian floats (negative scale), rows from the bottom
        const std::vector<float> rgb = ToRgbFloat(width, height, rgba);
        AppendText(file, "PF\n" + std::to_string(width) + " " + std::to_string(height) + "\n-1.0\n");
        for (int y = height - 1; y >= 0; y--)
        {
            const auto* row = reinterpret_cast<const uint8_t*>(rgb.data() + size_t(y) * size_t(width) * 3);
            file.insert(file.end(), row, row + size_t(width) * 3 * sizeof(float));
        }
        ok = 1;
        break;
    }
    default:
        error = "image file format " + std::to_string(fileFormat) + " cannot be written here";
        return false;
    }
    if (!ok)
    {
        error = "the image encoder failed";
        file.clear();
        return false;
    }
    return true;
}
}
