// brinholt_ddsgen: writes the sample's DDS textures from a text list.
//
//   brinholt_ddsgen <list file> <output folder>
//
// Each line of the list: <relative path> <format> <width> <height> <colour>, the colour as
// eight hex digits AARRGGBB filling the whole image; the format is A8R8G8B8 or X8R8G8B8.
// Any number of groups <x> <y> <w> <h> <colour> may follow: rectangles painted over the fill
// in order (clipped to the image), so one small texture can carry several skin images.
// Instead of the colour, "pattern <name> <colour> <colour>" paints a procedural surface
// (tools/ddsgen/patterns.h) mixing the two colours by its height, and "normals <name>
// <strength>" writes that surface's normal map; both need sizes that are powers of two and get
// every mip level; "image <file>" takes the pixels of a PNG (or JPEG, TGA, BMP) of exactly that
// size, its path relative to the list's folder; "art <file>" paints the pixel pictures of a
// text file (tools/ddsgen/pixelart.h) on a transparent sheet, its path relative likewise;
// "spot <colour> <radius>" a soft round spot of the colour in the middle of a transparent
// sheet, its alpha falling off smoothly from the colour's at the middle to none at the radius
// (in pixels) and beyond.
// Blank lines and lines starting with '#' are skipped. Paths stay inside the output folder.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ddsgen/patterns.h"
#include "ddsgen/pixelart.h"
#include "platform/gfx/dds.h"
#include "platform/gfx/image.h"

namespace
{
bool Fail(const std::string& list, int line, const std::string& why)
{
    std::fprintf(stderr, "%s:%d: %s\n", list.c_str(), line, why.c_str());
    return false;
}

// AARRGGBB as eight hex digits; false for anything else
bool ParseColour(const std::string& text, unsigned long& argb)
{
    char* end = nullptr;
    argb = std::strtoul(text.c_str(), &end, 16);
    return text.size() == 8 && *end == '\0';
}

bool WriteFile(const std::string& list, int lineNo, const std::filesystem::path& target, const std::vector<uint8_t>& file)
{
    std::filesystem::create_directories(target.parent_path());
    std::ofstream o(target, std::ios::binary);
    o.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return o.good() ? true : Fail(list, lineNo, "cannot write " + target.string());
}

// the one word after a mode ("image", "art") as a file beside the list, read whole; false
// (reported) when the line holds anything else
bool ReadSource(const std::string& list, int lineNo, const std::string& mode, std::istringstream& in,
                std::filesystem::path& source, std::vector<uint8_t>& bytes)
{
    std::string name, extra;
    if (!(in >> name) || (in >> extra))
    {
        return Fail(list, lineNo, "expected: " + mode + " <file>");
    }
    source = std::filesystem::path(list).parent_path() / name;
    std::ifstream file(source, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

// the rest of a line after "art": the pixel pictures of the text file on a transparent sheet
bool WriteArt(const std::string& list, int lineNo, std::istringstream& in, platform::gfx::DdsFormat format,
              int width, int height, const std::filesystem::path& target)
{
    std::filesystem::path source;
    std::vector<uint8_t> bytes;
    if (!ReadSource(list, lineNo, "art", in, source, bytes))
    {
        return false;
    }
    if (bytes.empty())
    {
        return Fail(list, lineNo, "cannot read the pictures " + source.string());
    }
    if ((width < 1) || (height < 1) || (width > 4096) || (height > 4096))
    {
        return Fail(list, lineNo, "bad size");
    }
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 0);
    std::string error;
    if (!ddsgen::PaintPixelArt(source.string(), std::string(bytes.begin(), bytes.end()), width, height, pixels, error))
    {
        return Fail(list, lineNo, error);
    }
    std::vector<uint8_t> dds;
    if (!platform::gfx::WriteDds(format, platform::gfx::DdsKind::Texture2D, width, height, 1, pixels.data(),
                                 pixels.size(), dds))
    {
        return Fail(list, lineNo, "the DDS file cannot be made");
    }
    return WriteFile(list, lineNo, target, dds);
}

// the rest of a line after "spot": the colour keeps its red, green and blue everywhere (so that
// filtering towards the rim does not darken it); only its alpha falls off, as (1 - (d / r)^2)^2
// of the distance d from the middle
bool WriteSpot(const std::string& list, int lineNo, std::istringstream& in, platform::gfx::DdsFormat format,
               int width, int height, const std::filesystem::path& target)
{
    std::string colour, extra;
    float radius = 0.0f;
    unsigned long argb = 0;
    if (!(in >> colour >> radius) || (in >> extra) || !ParseColour(colour, argb) || !(radius > 0.0f))
    {
        return Fail(list, lineNo, "expected: spot <colour> (AARRGGBB) <radius above 0>");
    }
    if ((width < 1) || (height < 1) || (width > 4096) || (height > 4096))
    {
        return Fail(list, lineNo, "bad size");
    }
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 0);
    const float cx = 0.5f * float(width);
    const float cy = 0.5f * float(height);
    const float alpha = float((argb >> 24) & 0xff);
    for (int y = 0; y < height; y++)
    {
        for (int x = 0; x < width; x++)
        {
            // the distance of the pixel's middle from the sheet's
            const float dx = (float(x) + 0.5f - cx) / radius;
            const float dy = (float(y) + 0.5f - cy) / radius;
            const float fall = std::max(0.0f, 1.0f - (dx * dx + dy * dy));
            uint8_t* p = &pixels[size_t(y * width + x) * 4];
            p[0] = uint8_t(argb);
            p[1] = uint8_t(argb >> 8);
            p[2] = uint8_t(argb >> 16);
            p[3] = uint8_t(alpha * fall * fall + 0.5f);
        }
    }
    std::vector<uint8_t> dds;
    if (!platform::gfx::WriteDds(format, platform::gfx::DdsKind::Texture2D, width, height, 1, pixels.data(),
                                 pixels.size(), dds))
    {
        return Fail(list, lineNo, "the DDS file cannot be made");
    }
    return WriteFile(list, lineNo, target, dds);
}

// the rest of a line after "image": the picture file, read whole, of the line's size
bool WriteImage(const std::string& list, int lineNo, std::istringstream& in, platform::gfx::DdsFormat format,
                int width, int height, const std::filesystem::path& target)
{
    std::filesystem::path source;
    std::vector<uint8_t> bytes;
    if (!ReadSource(list, lineNo, "image", in, source, bytes))
    {
        return false;
    }
    platform::gfx::DecodedImage image;
    std::string error;
    if (bytes.empty() || !platform::gfx::DecodeImage(bytes.data(), bytes.size(), image, error))
    {
        return Fail(list, lineNo, "cannot read the picture " + source.string() + (error.empty() ? "" : ": " + error));
    }
    if ((image.width != width) || (image.height != height))
    {
        return Fail(list, lineNo, "the picture " + source.string() + " is " + std::to_string(image.width) + " x " +
                                      std::to_string(image.height) + ", not the size the line gives");
    }
    std::vector<uint8_t> dds;
    if (!platform::gfx::WriteDds(format, platform::gfx::DdsKind::Texture2D, width, height, 1, image.bgra.data(),
                                 image.bgra.size(), dds))
    {
        return Fail(list, lineNo, "the DDS file cannot be made");
    }
    return WriteFile(list, lineNo, target, dds);
}

// the rest of a line after "pattern" or "normals"
bool WritePattern(const std::string& list, int lineNo, const std::string& kind, std::istringstream& in,
                  platform::gfx::DdsFormat format, int width, int height, const std::filesystem::path& target)
{
    auto powerOfTwo = [](int n) { return (n >= 1) && (n <= 4096) && (0 == (n & (n - 1))); };
    if (!powerOfTwo(width) || !powerOfTwo(height))
    {
        return Fail(list, lineNo, "a pattern's sizes must be powers of two up to 4096");
    }
    std::string name, first, second, extra;
    if (!(in >> name >> first) || !ddsgen::IsPattern(name))
    {
        return Fail(list, lineNo, "expected: " + kind + " <planks|plaster|stone|slate|grass|gravel|iron> ...");
    }
    const std::vector<float> heights = ddsgen::PatternHeights(name, width, height);
    std::vector<uint8_t> pixels;
    if ("pattern" == kind)
    {
        unsigned long a = 0, b = 0;
        if (!(in >> second) || !ParseColour(first, a) || !ParseColour(second, b))
        {
            return Fail(list, lineNo, "expected: pattern <name> <colour> <colour> (AARRGGBB)");
        }
        pixels = ddsgen::PaintColour(heights, uint32_t(a), uint32_t(b));
    }
    else
    {
        char* end = nullptr;
        const float strength = std::strtof(first.c_str(), &end);
        if ((*end != '\0') || !(strength > 0.0f))
        {
            return Fail(list, lineNo, "expected: normals <name> <strength above 0>");
        }
        pixels = ddsgen::PaintNormals(heights, width, height, strength);
    }
    if (in >> extra)
    {
        return Fail(list, lineNo, "unexpected '" + extra + "' after the " + kind);
    }
    int numLevels = 0;
    const std::vector<uint8_t> levels = ddsgen::WithMipLevels(pixels, width, height, numLevels);
    std::vector<uint8_t> file;
    if (!platform::gfx::WriteDds(format, platform::gfx::DdsKind::Texture2D, width, height, numLevels, levels.data(),
                                 levels.size(), file))
    {
        return Fail(list, lineNo, "the DDS file cannot be made");
    }
    return WriteFile(list, lineNo, target, file);
}

bool WriteOne(const std::string& list, int lineNo, const std::string& line, const std::filesystem::path& out)
{
    std::istringstream in(line);
    std::string path, format, colour;
    int width = 0, height = 0;
    if (!(in >> path >> format >> width >> height >> colour))
    {
        return Fail(list, lineNo, "expected: path format width height colour");
    }
    const std::filesystem::path rel(path);
    if (rel.is_absolute() || path.find("..") != std::string::npos)
    {
        return Fail(list, lineNo, "the path must stay inside the output folder: " + path);
    }
    platform::gfx::DdsFormat f = platform::gfx::DdsFormat::Unknown;
    if (format == "A8R8G8B8")
    {
        f = platform::gfx::DdsFormat::A8R8G8B8;
    }
    else if (format == "X8R8G8B8")
    {
        f = platform::gfx::DdsFormat::X8R8G8B8;
    }
    else
    {
        return Fail(list, lineNo, "unknown format " + format);
    }
    if ("image" == colour)
    {
        return WriteImage(list, lineNo, in, f, width, height, out / rel);
    }
    if ("art" == colour)
    {
        return WriteArt(list, lineNo, in, f, width, height, out / rel);
    }
    if ("spot" == colour)
    {
        return WriteSpot(list, lineNo, in, f, width, height, out / rel);
    }
    if (("pattern" == colour) || ("normals" == colour))
    {
        return WritePattern(list, lineNo, colour, in, f, width, height, out / rel);
    }
    unsigned long argb = 0;
    if (!ParseColour(colour, argb) || width < 1 || height < 1 || width > 4096 || height > 4096)
    {
        return Fail(list, lineNo, "bad size or colour");
    }
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; i++)
    {
        pixels.push_back(uint8_t(argb));
        pixels.push_back(uint8_t(argb >> 8));
        pixels.push_back(uint8_t(argb >> 16));
        pixels.push_back(uint8_t(argb >> 24));
    }
    // painted rectangles: whole groups of five words
    std::vector<std::string> words;
    for (std::string word; in >> word;)
    {
        words.push_back(word);
    }
    if (words.size() % 5 != 0)
    {
        return Fail(list, lineNo, "expected rectangles: x y w h colour");
    }
    for (size_t g = 0; g < words.size(); g += 5)
    {
        unsigned long rectArgb = 0;
        char* end = nullptr;
        int v[4] = {0, 0, 0, 0};
        for (int k = 0; k < 4; k++)
        {
            v[k] = int(std::strtol(words[g + size_t(k)].c_str(), &end, 10));
            if (*end != '\0' || v[k] < 0 || v[k] > 4096)
            {
                return Fail(list, lineNo, "bad rectangle: " + words[g + size_t(k)]);
            }
        }
        if (!ParseColour(words[g + 4], rectArgb))
        {
            return Fail(list, lineNo, "bad rectangle colour " + words[g + 4]);
        }
        for (int y = v[1]; y < std::min(v[1] + v[3], height); y++)
        {
            for (int x = v[0]; x < std::min(v[0] + v[2], width); x++)
            {
                uint8_t* p = &pixels[size_t(y * width + x) * 4];
                p[0] = uint8_t(rectArgb);
                p[1] = uint8_t(rectArgb >> 8);
                p[2] = uint8_t(rectArgb >> 16);
                p[3] = uint8_t(rectArgb >> 24);
            }
        }
    }
    std::vector<uint8_t> file;
    if (!platform::gfx::WriteDds(f, platform::gfx::DdsKind::Texture2D, width, height, 1, pixels.data(),
                                 pixels.size(), file))
    {
        return Fail(list, lineNo, "the DDS file cannot be made");
    }
    return WriteFile(list, lineNo, out / rel, file);
}
}

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: brinholt_ddsgen <list file> <output folder>\n");
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list)
    {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::string line;
    int lineNo = 0;
    bool ok = true;
    while (std::getline(list, line))
    {
        lineNo++;
        if (line.empty() || line[0] == '#')
        {
            continue;
        }
        ok = WriteOne(argv[1], lineNo, line, argv[2]) && ok;
    }
    return ok ? 0 : 1;
}
