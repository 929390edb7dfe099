#include "platform/gfx/image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>

namespace platform::gfx
{
namespace
{
const int MaxEdge = 16384;

void Append(void* context, void* data, int size)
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
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, int(size), &w, &h, &channels))
    {
        error = std::string("not an image file: ") + stbi_failure_reason();
        return false;
    }
    if (w <= 0 || h <= 0 || w > MaxEdge || h > MaxEdge)
    {
        error = "image size out of range (" + std::to_string(w) + " x " + std::to_string(h) + ")";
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
    case 6: ok = stbi_write_bmp_to_func(Append, &file, width, height, 4, rgba.data()); break;
    case 1: ok = stbi_write_jpg_to_func(Append, &file, width, height, 4, rgba.data(), 90); break;
    case 2: ok = stbi_write_tga_to_func(Append, &file, width, height, 4, rgba.data()); break;
    case 3: ok = stbi_write_png_to_func(Append, &file, width, height, 4, rgba.data(), width * 4); break;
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
        ok = stbi_write_hdr_to_func(Append, &file, width, height, 3, rgb.data());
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
