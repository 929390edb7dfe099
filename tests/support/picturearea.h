#pragma once
// A part of a captured frame, in fractions of its width and height, and walks over its pixels, for
// the tests that look at what the program drew in one place of the picture.
#include <cstddef>
#include <cstdint>

#include "platform/gfx/image.h"

namespace testenv
{
struct Area
{
    float x0, y0, x1, y1;
};

// calls fn(x, y) for each pixel of the area, row by row
template<class FN> void ForEachPoint(const platform::gfx::DecodedImage& image, const Area& area, FN fn)
{
    const int x0 = int(area.x0 * float(image.width));
    const int x1 = int(area.x1 * float(image.width));
    const int y0 = int(area.y0 * float(image.height));
    const int y1 = int(area.y1 * float(image.height));
    for (int y = y0; y < y1; y++)
    {
        for (int x = x0; x < x1; x++)
        {
            fn(x, y);
        }
    }
}

// the red, green and blue of the pixel at x, y (the capture is held as B, G, R, A)
inline const uint8_t* PixelAt(const platform::gfx::DecodedImage& image, int x, int y)
{
    return &image.bgra[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
}

// calls fn(r, g, b) for each pixel of the area
template<class FN> void ForEachPixel(const platform::gfx::DecodedImage& image, const Area& area, FN fn)
{
    ForEachPoint(image, area, [&](int x, int y) {
        const uint8_t* p = PixelAt(image, x, y);
        fn(int(p[2]), int(p[1]), int(p[0]));
    });
}

// the pixels of the area whose colour passes test(r, g, b)
template<class TEST> int CountWhere(const platform::gfx::DecodedImage& image, const Area& area, TEST test)
{
    int count = 0;
    ForEachPixel(image, area, [&](int r, int g, int b) { count += test(r, g, b) ? 1 : 0; });
    return count;
}

inline int PixelsIn(const platform::gfx::DecodedImage& image, const Area& area)
{
    return int((area.x1 - area.x0) * float(image.width)) * int((area.y1 - area.y0) * float(image.height));
}
}
