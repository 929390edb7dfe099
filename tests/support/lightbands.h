#pragma once
// Lines of light text on a dark picture (a window's captured frame, a movie's picture): the bands
// of rows holding light pixels, each with the columns its light pixels span, so that a test can
// count the lines it shows and see where they stand.
#include <cstdint>
#include <vector>

namespace testenv
{
struct LightBand
{
    int top = 0;      // first row with a light pixel
    int bottom = 0;   // last one
    int left = 0;     // leftmost light column in the band
    int right = 0;    // rightmost one
    int pixels = 0;   // light pixels in the band
    float Centre() const { return 0.5f * float(left + right); }
};

// The bands of the B, G, R, A picture (rows one after the other) between the rows y0 and y1
// (exclusive): runs of rows in which some pixel's mean of B, G and R exceeds the threshold. A run
// goes on over up to maxGap rows without one (the thin strokes of small letters between their
// body and an accent or a descender).
inline std::vector<LightBand> LightBands(const uint8_t* bgra, int width, int y0, int y1, int threshold,
                                         int maxGap = 3)
{
    std::vector<LightBand> bands;
    int gap = maxGap + 1;
    for (int y = y0; y < y1; y++)
    {
        int left = width;
        int right = -1;
        int count = 0;
        for (int x = 0; x < width; x++)
        {
            const uint8_t* p = bgra + (size_t(y) * size_t(width) + size_t(x)) * 4;
            if ((p[0] + p[1] + p[2]) > 3 * threshold)
            {
                left = (x < left) ? x : left;
                right = x;
                count++;
            }
        }
        if (0 == count)
        {
            gap++;
            continue;
        }
        if (gap > maxGap)
        {
            bands.push_back(LightBand{y, y, left, right, 0});
        }
        gap = 0;
        LightBand& band = bands.back();
        band.bottom = y;
        band.left = (left < band.left) ? left : band.left;
        band.right = (right > band.right) ? right : band.right;
        band.pixels += count;
    }
    return bands;
}
}
