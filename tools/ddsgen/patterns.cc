/*
 * Turns a surface name into a field of heights, and heights into BGRA texels. PatternHeights
 * checks the name with IsPattern, then asks Height for one value per texel; Height draws on Hash,
 * Noise, Fractal and Blocks, and Noise and Blocks wrap at the tile's edges so that opposite sides
 * meet. PaintColour and PaintNormals each take finished heights, and WithMipLevels appends the
 * smaller levels to texels of that same four-byte layout. Nothing is kept between calls.
 */
#include "ddsgen/patterns.h"

#include <algorithm>
#include <cmath>

namespace ddsgen
{
namespace
{
// a repeatable pseudo-random value in 0 .. 1 for integer coordinates and a seed
float Hash(int x, int y, int seed)
{
    // Unsigned arithmetic lets the products overflow by wrapping, which in int would be undefined.
    // Only the low 24 bits are used, as many as a float holds exactly, so both 0 and 1 can come
    // out.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xffffff) / float(0xffffff);
}

// smooth value noise of a lattice of period cells in each direction, so that it tiles
float Noise(float u, float v, int period, int seed)
{
    const float x = u * float(period), y = v * float(period);
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    // The added period brings negative indices into range: with a period of 4, -1 becomes 3. Index
    // 4 becomes 0, so the column after the last is the first again.
    auto at = [&](int i, int j)
    { return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
    const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// a few octaves of it, 0 .. 1
float Fractal(float u, float v, int period, int seed, int octaves)
{
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int o = 0; o < octaves; o++)
    {
        // Doubling a whole period keeps it whole, so every octave still tiles. With 3 octaves the
        // weights add up to 0.875, which the division below brings back to 1; octaves must be at
        // least 1.
        sum += Noise(u, v, period << o, seed + o) * weight;
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

// 0 in a gap of the given width around a cell's edge, rising to 1 inside it
float Inset(float distanceToEdge, float gap)
{
    return std::clamp(distanceToEdge / gap, 0.0f, 1.0f);
}

// courses of blocks: rows rows, each of columns blocks, every other row shifted by half a block
// (offset jitters each block's start); the height is 0 in the joints and the block's own surface
float Blocks(float u, float v, int rows, int columns, float gap, float jitter, int seed)
{
    const float y = v * float(rows);
    const int row = int(std::floor(y)) % rows;
    const float fy = y - std::floor(y);
    const float shift = ((row % 2) ? 0.5f : 0.0f) + (Hash(row, 0, seed) - 0.5f) * jitter;
    float x = u * float(columns) + shift;
    // Wrapping before the column is taken gives a block cut by the tile's edge the same column,
    // and so the same surface height, on both sides.
    x -= std::floor(x / float(columns)) * float(columns);
    const int column = int(std::floor(x));
    const float fx = x - float(column);
    const float edge = std::min(std::min(fx, 1.0f - fx) / float(rows) * float(columns), std::min(fy, 1.0f - fy));
    const float surface = 0.75f + 0.25f * Hash(column, row, seed + 1);
    return Inset(edge, gap) * surface;
}

float Height(const std::string& name, float u, float v)
{
    if ("planks" == name)
    {
        // four boards to the metre; each joint along u at its own place
        const float y = v * 4.0f;
        const int board = int(std::floor(y)) % 4;
        const float fy = y - std::floor(y);
        float x = u + Hash(board, 7, 11);
        x -= std::floor(x);
        const float side = Inset(std::min(fy, 1.0f - fy), 0.06f);
        const float end = Inset(std::min(x, 1.0f - x), 0.01f);
        // Over the tile v adds 160 radians to the sine's angle, which is no whole number of turns;
        // the break falls at the tile's edge, where side is 0 and hides it.
        const float grain = 0.5f + 0.5f * std::sin((v * 4.0f + Fractal(u, v, 4, 3 + board, 3) * 3.0f) * 40.0f);
        const float tone = 0.55f + 0.45f * Hash(board, 3, 5);
        return side * end * (0.45f + 0.25f * grain + 0.3f * Fractal(u, v, 8, 9, 3)) * tone;
    }
    if ("plaster" == name)
    {
        return 0.55f + 0.3f * Fractal(u, v, 4, 21, 4) + 0.15f * Hash(int(u * 997.0f), int(v * 991.0f), 4);
    }
    if ("stone" == name)
    {
        return Blocks(u, v, 5, 3, 0.08f, 0.5f, 31) * (0.6f + 0.4f * Fractal(u, v, 8, 32, 4));
    }
    if ("slate" == name)
    {
        // overlapping tiles: each row's lower part lies over the next, darker towards its top
        const float rows = 6.0f;
        // This row count has to equal the 6 given to Blocks, or the ramp from 0.45 to 1 would
        // drift off the joints.
        const float fy = v * rows - std::floor(v * rows);
        return Blocks(u, v, 6, 5, 0.03f, 0.2f, 41) * (0.45f + 0.55f * fy) * (0.8f + 0.2f * Fractal(u, v, 8, 42, 3));
    }
    if ("grass" == name)
    {
        const float blades = Fractal(u * 1.0f, v * 1.0f, 32, 51, 2);
        return std::clamp(0.25f + 0.5f * Fractal(u, v, 4, 52, 3) + 0.5f * (blades - 0.5f), 0.0f, 1.0f);
    }
    if ("gravel" == name)
    {
        // pebbles: the distance to the nearest of jittered points on a grid that wraps
        const int cells = 12;
        const float x = u * float(cells), y = v * float(cells);
        const int cx = int(std::floor(x)), cy = int(std::floor(y));
        float nearest = 9.0f, second = 9.0f;
        int owner = 0;
        for (int j = -1; j <= 1; j++)
        {
            for (int i = -1; i <= 1; i++)
            {
                const int gx = ((cx + i) % cells + cells) % cells, gy = ((cy + j) % cells + cells) % cells;
                // The hash takes the wrapped cell, the position the unwrapped one: a point across
                // the tile's edge keeps its jitter yet lies at its true distance.
                const float px = float(cx + i) + Hash(gx, gy, 61), py = float(cy + j) + Hash(gx, gy, 62);
                const float d = std::hypot(x - px, y - py);
                if (d < nearest)
                {
                    second = nearest;
                    nearest = d;
                    owner = gx + gy * cells;
                }
                else if (d < second)
                {
                    second = d;
                }
            }
        }
        // Halfway between the two nearest points their distances are equal and the joint is 0;
        // from a difference of 0.15 cells on, the pebble has its full height.
        const float joint = Inset(second - nearest, 0.15f);
        return joint * (0.5f + 0.5f * Hash(owner, 0, 63)) * (1.0f - 0.4f * nearest);
    }
    if ("iron" == name)
    {
        // paint (low) with rust (high) where the noise breaks through
        const float rust = Fractal(u, v, 4, 71, 5);
        // Rust starts at a noise of 0.55 and is full at 0.8; 0.7 gives 0.6, so 0.48 of height
        // before the fine noise is added.
        return std::clamp((rust - 0.55f) * 4.0f, 0.0f, 1.0f) * 0.8f + 0.2f * Fractal(u, v, 16, 72, 2);
    }
    return 0.0f;
}

uint8_t Byte(float f)
{
    return uint8_t(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}

bool IsPattern(const std::string& name)
{
    // Each name here needs its branch in Height, where a name without one would come out as all
    // zeros.
    static const char* const names[] = {"planks", "plaster", "stone", "slate", "grass", "gravel", "iron"};
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

std::vector<float> PatternHeights(const std::string& name, int width, int height)
{
    std::vector<float> heights;
    if (!IsPattern(name))
    {
        return heights;
    }
    heights.reserve(size_t(width) * size_t(height));
    for (int y = 0; y < height; y++)
    {
        for (int x = 0; x < width; x++)
        {
            // Sampling at texel centres keeps the first and last columns one texel apart across
            // the seam: 4 texels lie at 0.125, 0.375, 0.625 and 0.875.
            heights.push_back(Height(name, (float(x) + 0.5f) / float(width), (float(y) + 0.5f) / float(height)));
        }
    }
    return heights;
}

std::vector<uint8_t> PaintColour(const std::vector<float>& heights, uint32_t a, uint32_t b)
{
    std::vector<uint8_t> pixels;
    pixels.reserve(heights.size() * 4);
    for (float h : heights)
    {
        // The lowest byte of AARRGGBB is blue, so rising shifts give B, G, R, A. From 200 to 100
        // at a height of 0.25 the result is 175.
        for (int shift : {0, 8, 16, 24})
        {
            const float from = float((a >> shift) & 0xff), to = float((b >> shift) & 0xff);
            pixels.push_back(uint8_t(from + (to - from) * std::clamp(h, 0.0f, 1.0f) + 0.5f));
        }
    }
    return pixels;
}

std::vector<uint8_t> PaintNormals(const std::vector<float>& heights, int width, int height, float strength)
{
    std::vector<uint8_t> pixels;
    pixels.reserve(heights.size() * 4);
    auto at = [&](int x, int y) { return heights[size_t(((y + height) % height) * width + (x + width) % width)]; };
    for (int y = 0; y < height; y++)
    {
        for (int x = 0; x < width; x++)
        {
            // the slopes per texel, scaled to the tile: a strength of 1 tilts a rise of the whole
            // height range over one hundredth of the tile by 45 degrees
            const float du = (at(x + 1, y) - at(x - 1, y)) * 0.5f * float(width) / 100.0f * strength;
            const float dv = (at(x, y + 1) - at(x, y - 1)) * 0.5f * float(height) / 100.0f * strength;
            const float len = std::sqrt(du * du + dv * dv + 1.0f);
            const float nx = -du / len, ny = -dv / len, nz = 1.0f / len;
            // Blue takes z, green y and red x; a flat spot gives 255, 128, 128.
            pixels.insert(pixels.end(), {Byte(nz * 0.5f + 0.5f), Byte(ny * 0.5f + 0.5f), Byte(nx * 0.5f + 0.5f), 255});
        }
    }
    return pixels;
}

std::vector<uint8_t> WithMipLevels(const std::vector<uint8_t>& pixels, int width, int height, int& numLevels)
{
    std::vector<uint8_t> all = pixels;
    numLevels = 1;
    // Offset of the level being read. New texels go to the end of the same vector, whose storage
    // may move as it grows, so texels are reached by index.
    size_t levelStart = 0;
    while ((width > 1) || (height > 1))
    {
        const int w = std::max(1, width / 2), h = std::max(1, height / 2);
        for (int y = 0; y < h; y++)
        {
            for (int x = 0; x < w; x++)
            {
                for (int c = 0; c < 4; c++)
                {
                    int sum = 0;
                    for (int j = 0; j < 2; j++)
                    {
                        for (int i = 0; i < 2; i++)
                        {
                            // Once one side is down to 1 the clamp reads its only row or column
                            // twice, so 4 x 1 goes on to 2 x 1 and 1 x 1.
                            const int sx = std::min(2 * x + i, width - 1), sy = std::min(2 * y + j, height - 1);
                            sum += all[levelStart + (size_t(sy) * size_t(width) + size_t(sx)) * 4 + size_t(c)];
                        }
                    }
                    all.push_back(uint8_t((sum + 2) / 4));
                }
            }
        }
        // The step needs the size of the level just read, so it comes before width and height are
        // replaced.
        levelStart += size_t(width) * size_t(height) * 4;
        width = w;
        height = h;
        numLevels++;
    }
    return all;
}
}
