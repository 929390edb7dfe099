/*
 * Reads the picture text in one pass and paints straight into the caller's sheet. Outside a
 * picture a line is a directive that sets a colour, opens a picture or paints one; inside, it is a
 * row of pixels until "end". A "place" uses the colours and pictures read so far, so a colour
 * changed later leaves earlier placements as they are. After an error, what was already placed
 * stays in the sheet.
 */
#include "ddsgen/pixelart.h"

#include <cstdlib>
#include <map>
#include <sstream>

namespace ddsgen
{
namespace
{
// Once its "end" is read, a picture has at least one row and all its rows are equally long;
// placing it relies on both.
struct Picture
{
    std::vector<std::string> rows;
};

bool Error(std::string& error, const std::string& fileName, int lineNo, const std::string& why)
{
    error = fileName + ":" + std::to_string(lineNo) + ": " + why;
    return false;
}
}

bool PaintPixelArt(const std::string& fileName, const std::string& text, int width, int height,
                   std::vector<uint8_t>& pixels, std::string& error)
{
    if (pixels.size() != size_t(width) * size_t(height) * 4)
    {
        return Error(error, fileName, 0, "the sheet's pixels do not match its size");
    }
    std::map<char, uint32_t> colours;
    std::map<std::string, Picture> pictures;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    Picture* open = nullptr;   // the picture whose rows are being read
    while (std::getline(lines, line))
    {
        lineNo++;
        // Text with CRLF line ends would otherwise leave "end" unrecognised and make each row one
        // character longer.
        if (!line.empty() && ('\r' == line.back()))
        {
            line.pop_back();
        }
        if (open)
        {
            // Rows are dealt with before blank lines and '#' are looked at, so both count as row
            // text here.
            if ("end" == line)
            {
                if (open->rows.empty())
                {
                    return Error(error, fileName, lineNo, "a picture without rows");
                }
                open = nullptr;
            }
            else if (!open->rows.empty() && (line.size() != open->rows.front().size()))
            {
                return Error(error, fileName, lineNo, "the row is not as long as the picture's first");
            }
            else
            {
                open->rows.push_back(line);
            }
            continue;
        }
        if (line.empty() || ('#' == line[0]))
        {
            continue;
        }
        std::istringstream in(line);
        std::string word, extra;
        in >> word;
        if ("colour" == word)
        {
            std::string key, argb;
            char* end = nullptr;
            // Reading the key skips white space, so a space cannot be given a colour and always
            // stays transparent in the rows.
            if (!(in >> key >> argb) || (key.size() != 1) || (argb.size() != 8) || (in >> extra))
            {
                return Error(error, fileName, lineNo, "expected: colour <char> <AARRGGBB>");
            }
            const unsigned long value = std::strtoul(argb.c_str(), &end, 16);
            if (*end != '\0')
            {
                return Error(error, fileName, lineNo, "bad colour " + argb);
            }
            colours[key[0]] = uint32_t(value);
        }
        else if ("picture" == word)
        {
            std::string name;
            if (!(in >> name) || (in >> extra) || pictures.count(name))
            {
                return Error(error, fileName, lineNo, "expected: picture <new name>");
            }
            open = &pictures[name];
        }
        else if ("place" == word)
        {
            std::string name;
            int x = 0, y = 0, scale = 0;
            if (!(in >> name >> x >> y >> scale) || (in >> extra) || (scale < 1))
            {
                return Error(error, fileName, lineNo, "expected: place <name> <x> <y> <scale of 1 or more>");
            }
            const auto found = pictures.find(name);
            if (found == pictures.end())
            {
                return Error(error, fileName, lineNo, "no picture " + name + " above");
            }
            const std::vector<std::string>& rows = found->second.rows;
            // Both ends are one past the last pixel: 10 columns at scale 2 from x = 12 end at 32,
            // which still fits a sheet 32 wide.
            const long right = long(x) + long(rows.front().size()) * scale;
            const long bottom = long(y) + long(rows.size()) * scale;
            if ((x < 0) || (y < 0) || (right > width) || (bottom > height))
            {
                return Error(error, fileName, lineNo, "the picture " + name + " leaves the sheet");
            }
            for (size_t row = 0; row < rows.size(); row++)
            {
                for (size_t col = 0; col < rows[row].size(); col++)
                {
                    const auto colour = colours.find(rows[row][col]);
                    if (colour == colours.end())
                    {
                        continue;
                    }
                    for (int dy = 0; dy < scale; dy++)
                    {
                        for (int dx = 0; dx < scale; dx++)
                        {
                            const size_t px = size_t(x) + col * size_t(scale) + size_t(dx);
                            const size_t py = size_t(y) + row * size_t(scale) + size_t(dy);
                            // The pixel is replaced, not blended, alpha included. With x = 5 and
                            // scale 2, column 3 covers px 11 and 12.
                            uint8_t* p = &pixels[(py * size_t(width) + px) * 4];
                            p[0] = uint8_t(colour->second);
                            p[1] = uint8_t(colour->second >> 8);
                            p[2] = uint8_t(colour->second >> 16);
                            p[3] = uint8_t(colour->second >> 24);
                        }
                    }
                }
            }
        }
        else
        {
            return Error(error, fileName, lineNo, "unknown word '" + word + "'");
        }
    }
    if (open)
    {
        return Error(error, fileName, lineNo, "a picture without its \"end\"");
    }
    return true;
}
}
