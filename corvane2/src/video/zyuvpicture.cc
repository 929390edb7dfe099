/*
 * Converts a rectangle of a planar YUV picture to four-byte BGRA pixels in integer arithmetic,
 * cutting it at the picture's right and bottom edges. Nothing is written if a plane or the target
 * is null, the origin is negative or the chroma planes are too small. The fourth byte of each
 * pixel is left untouched.
 */
#include "video/zyuvpicture.h"

namespace
{
inline uint8_t Clamp255(int v)
{
    return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}
}

void zYUVToBGRA(const zYUVPicture& pic, int x0, int y0, int width, int height, uint8_t* dst, int dstPitch)
{
    if (!pic.y || !pic.u || !pic.v || !dst || x0 < 0 || y0 < 0)
    {
        return;
    }
    const int w = (x0 + width <= pic.yWidth) ? width : pic.yWidth - x0;
    const int h = (y0 + height <= pic.yHeight) ? height : pic.yHeight - y0;
    // 4:2:0 and 4:2:2 halve the chroma planes, 4:4:4 does not
    const int xShift = (pic.uvWidth < pic.yWidth) ? 1 : 0;
    const int yShift = (pic.uvHeight < pic.yHeight) ? 1 : 0;
    if (w <= 0 || h <= 0 || ((x0 + w - 1) >> xShift) >= pic.uvWidth || ((y0 + h - 1) >> yShift) >= pic.uvHeight)
    {
        return;
    }
    for (int row = 0; row < h; row++)
    {
        const int ly = y0 + row;
        const uint8_t* yRow = pic.y + ly * pic.yStride;
        const uint8_t* uRow = pic.u + (ly >> yShift) * pic.uvStride;
        const uint8_t* vRow = pic.v + (ly >> yShift) * pic.uvStride;
        uint8_t* out = dst + row * dstPitch;
        for (int col = 0; col < w; col++)
        {
            const int lx = x0 + col;
            // Factors are scaled by 256 and 4768 is 298 * 16, so luma 16 gives black; luma 235
            // with neutral chroma gives (65262 + 128) >> 8 = 255.
            const int c = 298 * yRow[lx] - 4768;
            const int d = uRow[lx >> xShift] - 128;
            const int e = vRow[lx >> xShift] - 128;
            out[0] = Clamp255((c + 516 * d + 128) >> 8);
            out[1] = Clamp255((c - 100 * d - 208 * e + 128) >> 8);
            out[2] = Clamp255((c + 409 * e + 128) >> 8);
            out += 4;
        }
    }
}
