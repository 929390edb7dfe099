#pragma once
//------------------------------------------------------------------------------
//  Pixel pictures drawn as text for brinholt_ddsgen, for small GUI images
//  (the mouse cursors) whose shapes rectangles cannot give. A picture file:
//
//    colour <char> <AARRGGBB>      what a character of the pictures paints
//    picture <name>                the rows that follow, one character a
//    <rows>                        pixel, up to the line "end"; all rows of a
//    end                           picture are equally long
//    place <name> <x> <y> <scale>  paints the picture with its top left at
//                                  (x, y), each pixel a scale x scale block
//
//  Blank lines and lines starting with '#' outside a picture are skipped.
//  Characters without a colour leave the sheet as it is (transparent).
//------------------------------------------------------------------------------
#include <cstdint>
#include <string>
#include <vector>

namespace ddsgen
{
// paints the pictures of the file over pixels (BGRA, width x height, row by row); false with
// the file's name, line and reason in error on anything malformed or a placement that leaves
// the sheet
bool PaintPixelArt(const std::string& fileName, const std::string& text, int width, int height,
                   std::vector<uint8_t>& pixels, std::string& error);
}
