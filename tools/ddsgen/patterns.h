#pragma once
//------------------------------------------------------------------------------
//  The sample's procedural surfaces for brinholt_ddsgen: each pattern is a
//  height field over a square that tiles (its left edge meets its right, its
//  top its bottom), from which the tool paints a colour texture (the height
//  mixes two colours) or a normal map (the height's slopes). The same name
//  and size always give the same pixels.
//
//  Patterns: "planks" (boards along u, four to the tile, with joints and
//  grain), "plaster", "stone" (courses of blocks in mortar), "slate" (rows of
//  overlapping tiles), "grass", "gravel" (pebbles), "iron" (painted iron with
//  rust). A texture is laid out so that one tile covers one metre.
//------------------------------------------------------------------------------
#include <cstdint>
#include <string>
#include <vector>

namespace ddsgen
{
// whether a pattern of that name exists
bool IsPattern(const std::string& name);
// the pattern's heights (0 .. 1), width x height, row by row; empty for an unknown name
std::vector<float> PatternHeights(const std::string& name, int width, int height);
// BGRA pixels: each height mixes colour a (at 0) and colour b (at 1), both AARRGGBB
std::vector<uint8_t> PaintColour(const std::vector<float>& heights, uint32_t a, uint32_t b);
// BGRA pixels of a tangent-space normal map of the heights (x along u, y along v, z out of the
// surface, each mapped from -1 .. 1 to 0 .. 255); strength scales the slopes
std::vector<uint8_t> PaintNormals(const std::vector<float>& heights, int width, int height, float strength);
// BGRA pixels followed by every smaller level down to 1 x 1, each the average of four texels
// of the one above (width and height powers of two); numLevels gets the count
std::vector<uint8_t> WithMipLevels(const std::vector<uint8_t>& pixels, int width, int height, int& numLevels);
}
