/*
 * Checks the conversion of a decoded YUV picture to BGRA pixels. Planes builds small flat
 * pictures; a test changes single samples, converts an area into a prefilled buffer and looks at
 * which bytes changed. That covers the colour formula, the mapping of chroma to luma, offsets and
 * row pitch, and clipping at the edges of the plane.
 */
#include "video/zyuvpicture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
// Owns the three planes and a picture that points into them, so a copy's picture would still point
// at the planes of the original.
struct Planes
{
    std::vector<uint8_t> y, u, v;
    zYUVPicture pic{};

    // flat planes; chroma at half size unless full is set
    Planes(int w, int h, uint8_t yv, uint8_t uv, uint8_t vv, bool full = false)
    {
        // Rounded up, so that an odd last column or row has a chroma sample too: a width of 5
        // gives 3.
        const int cw = full ? w : (w + 1) / 2;
        const int ch = full ? h : (h + 1) / 2;
        y.assign(size_t(w * h), yv);
        u.assign(size_t(cw * ch), uv);
        v.assign(size_t(cw * ch), vv);
        pic = {y.data(), u.data(), v.data(), w, h, w, cw, ch, cw};
    }
};

TEST(YUVToBGRA, ConvertsStudioRangeColoursToBlueGreenRed)
{
    struct Row
    {
        const char* name;
        uint8_t y, u, v;
        int b, g, r;
    };
    // Mid grey, for example, is (298 * (126 - 16) + 128) >> 8 = 128. The clamp rows would leave
    // the byte range without a limit.
    const Row rows[] = {
        {"black", 16, 128, 128, 0, 0, 0},
        {"white", 235, 128, 128, 255, 255, 255},
        {"mid grey", 126, 128, 128, 128, 128, 128},
        {"below black clamps", 0, 128, 128, 0, 0, 0},
        {"above white clamps", 255, 128, 128, 255, 255, 255},
        {"red", 81, 90, 240, 0, 0, 255},
        {"green", 145, 54, 34, 0, 255, 0},
        {"blue", 41, 240, 110, 255, 0, 0},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        Planes p(2, 2, r.y, r.u, r.v);
        uint8_t out[4] = {1, 2, 3, 77};
        zYUVToBGRA(p.pic, 0, 0, 1, 1, out, 4);
        EXPECT_NEAR(r.b, out[0], 1);
        EXPECT_NEAR(r.g, out[1], 1);
        EXPECT_NEAR(r.r, out[2], 1);
        EXPECT_EQ(77, out[3]) << "the fourth byte keeps its value";
    }
}

TEST(YUVToBGRA, TakesOneChromaSampleForEachTwoByTwoLumaBlock)
{
    Planes p(4, 4, 126, 128, 128);
    p.u[1] = 255;  // chroma of luma columns 2..3, rows 0..1
    std::vector<uint8_t> out(4 * 4 * 4, 0);
    zYUVToBGRA(p.pic, 0, 0, 4, 4, out.data(), 16);
    auto blue = [&](int x, int y) { return int(out[size_t(y * 16 + x * 4)]); };
    EXPECT_EQ(128, blue(1, 1));
    EXPECT_EQ(255, blue(2, 0));
    EXPECT_EQ(255, blue(3, 1));
    // Row 2 uses the second chroma row, which was left neutral.
    EXPECT_EQ(128, blue(2, 2));
}

TEST(YUVToBGRA, ReadsFullSizeChromaPlanesSampleForSample)
{
    Planes p(4, 2, 126, 128, 128, true);
    // Colours pixel 1 alone; at half size the same sample would colour pixels 2 and 3.
    p.u[1] = 255;
    std::vector<uint8_t> out(4 * 2 * 4, 0);
    zYUVToBGRA(p.pic, 0, 0, 4, 2, out.data(), 16);
    EXPECT_EQ(128, out[0]);
    EXPECT_EQ(255, out[4]);
    EXPECT_EQ(128, out[8]);
}

TEST(YUVToBGRA, ConvertsAnAreaAtAnOffsetIntoRowsOfTheGivenPitch)
{
    Planes p(8, 8, 16, 128, 128);
    p.y[size_t(3 * 8 + 5)] = 235;  // luma (5, 3)
    // Two rows of 12 bytes, of which 8 are pixels, and 4 bytes more to show writes past the end.
    std::vector<uint8_t> out(2 * 12 + 4, 9);
    zYUVToBGRA(p.pic, 4, 2, 2, 2, out.data(), 12);
    EXPECT_EQ(0, out[0]) << "(4, 2)";
    EXPECT_EQ(255, out[12 + 4]) << "(5, 3) lands in row 1, column 1";
    EXPECT_EQ(9, out[8]) << "bytes between rows are untouched";
    EXPECT_EQ(9, out[24]) << "nothing after the last pixel";
}

TEST(YUVToBGRA, NeverReadsOrWritesOutsideTheLumaPlane)
{
    // an area larger than the picture (a coded frame smaller than the asked size)
    Planes p(6, 4, 235, 128, 128);
    std::vector<uint8_t> out(size_t(10 * 4 * 8), 9);
    // From (2, 1) the 6 x 4 plane has only 4 columns and 3 rows left of the 8 x 8 asked for, so
    // output columns 0 to 3 and rows 0 to 2 are written.
    zYUVToBGRA(p.pic, 2, 1, 8, 8, out.data(), 10 * 4);
    EXPECT_EQ(255, out[0]);
    EXPECT_EQ(255, out[size_t(3 * 4)]) << "luma column 5 is the last one";
    EXPECT_EQ(9, out[size_t(4 * 4)]) << "columns beyond the plane stay as they were";
    EXPECT_EQ(255, out[size_t(2 * 40)]) << "luma row 3 is the last one";
    EXPECT_EQ(9, out[size_t(3 * 40)]);
}
}
