// brinholt_ddsgen: writes the sample's DDS textures from a text list.
//
//   brinholt_ddsgen <list file> <output folder>
//
// Each line of the list: <relative path> <format> <width> <height> <colour>, the colour as
// eight hex digits AARRGGBB filling the whole image; the format is A8R8G8B8 or X8R8G8B8.
// Blank lines and lines starting with '#' are skipped. Paths stay inside the output folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gfx/dds.h"

namespace
{
bool Fail(const std::string& list, int line, const std::string& why)
{
    std::fprintf(stderr, "%s:%d: %s\n", list.c_str(), line, why.c_str());
    return false;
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
    char* end = nullptr;
    const unsigned long argb = std::strtoul(colour.c_str(), &end, 16);
    if (colour.size() != 8 || *end != '\0' || width < 1 || height < 1 || width > 4096 || height > 4096)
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
    std::vector<uint8_t> file;
    if (!platform::gfx::WriteDds(f, platform::gfx::DdsKind::Texture2D, width, height, 1, pixels.data(),
                                 pixels.size(), file))
    {
        return Fail(list, lineNo, "the DDS file cannot be made");
    }
    const std::filesystem::path target = out / rel;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream o(target, std::ios::binary);
    o.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return o.good() ? true : Fail(list, lineNo, "cannot write " + target.string());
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
