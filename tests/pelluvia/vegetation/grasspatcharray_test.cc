// The grass window's arithmetic: which cell a position lies in, where a cell sits in the window,
// the channel bytes of a patch-map word, patch names, and the parsing of a layer attribute.
#include "vegetation/grasspatcharray.h"

#include <cstring>

#include <gtest/gtest.h>

#include "support/enginedeath.h"
#include "support/testenv.h"
#include "vegetation/grasslayerinfo.h"
#include "vegetation/grasspatch.h"
#include "vegetation/grassrenderer.h"

namespace
{
using Vegetation::GrassCell;
using Vegetation::GrassPatchArray;

// Cells are 10 units wide and centred on multiples of 10. The lower edge belongs to the cell and
// the upper one to the next: 5.0 lies in cell 1, -5.0 in cell 0 and -5.01 in cell -1.
TEST(GrassPatchArrayTest, APositionLiesInTheCellWhoseCentreIsNearest)
{
    struct Case
    {
        float x, z;
        GrassCell cell;
    };
    const Case cases[] = {
        {14.9f, -4.9f, {1, 0}},  {15.1f, -5.1f, {2, -1}}, {0.0f, 0.0f, {0, 0}},
        {4.99f, 4.99f, {0, 0}},  {5.0f, 5.0f, {1, 1}},     {-5.0f, -5.0f, {0, 0}},
        {-5.01f, -5.01f, {-1, -1}}, {-14.9f, 95.0f, {-1, 10}},
    };
    for (const Case& c : cases)
    {
        const GrassCell got = GrassPatchArray::CellOf(c.x, c.z);
        EXPECT_EQ(c.cell.i, got.i) << c.x << ", " << c.z;
        EXPECT_EQ(c.cell.j, got.j) << c.x << ", " << c.z;
    }
}

TEST(GrassPatchArrayTest, TheWindowRunsFourCellsToEachSideOfItsCentre)
{
    const GrassCell center = {1, 0};
    // A window coordinate is the cell less the centre plus 4, half of 9 rounded down: -3 - 1 + 4 =
    // 0 here, and 5 - 1 + 4 = 8 for the far corner. Cells -4 and 6 would give -1 and 9, just
    // outside.
    const GrassCell corner = GrassPatchArray::WindowCoords({-3, -4}, center, 9);
    EXPECT_EQ(0, corner.i);
    EXPECT_EQ(0, corner.j);
    const GrassCell far = GrassPatchArray::WindowCoords({5, 4}, center, 9);
    EXPECT_EQ(8, far.i);
    EXPECT_EQ(8, far.j);

    EXPECT_TRUE(GrassPatchArray::InWindow({-3, -4}, center, 9));
    EXPECT_TRUE(GrassPatchArray::InWindow({5, 4}, center, 9));
    EXPECT_FALSE(GrassPatchArray::InWindow({-4, 0}, center, 9));
    EXPECT_FALSE(GrassPatchArray::InWindow({6, 0}, center, 9));
    EXPECT_FALSE(GrassPatchArray::InWindow({1, 5}, center, 9));
    // the starting centre is far from every cell a camera reaches, without overflowing
    EXPECT_FALSE(GrassPatchArray::InWindow({0, 0}, GrassPatchArray::FarAway, 9));
    // Two billion is close to the limit of a 32-bit int, about 2.147 billion, so a plain int
    // difference from a distant centre could overflow.
    EXPECT_FALSE(GrassPatchArray::InWindow({-2000000000, 2000000000}, GrassPatchArray::FarAway, 9));
}

TEST(GrassPatchArrayTest, ChannelBytesAreRedGreenBlueAlphaOfAnA8R8G8B8Word)
{
    // Four different bytes show up a swapped channel. Channel order is not byte order: 0, 1 and 2
    // sit at bits 16, 8 and 0, and 3 at bit 24.
    const uint32_t word = 0x44112233;  // alpha 0x44, red 0x11, green 0x22, blue 0x33
    EXPECT_EQ(0x11, GrassPatchArray::ChannelByte(word, 0));
    EXPECT_EQ(0x22, GrassPatchArray::ChannelByte(word, 1));
    EXPECT_EQ(0x33, GrassPatchArray::ChannelByte(word, 2));
    EXPECT_EQ(0x44, GrassPatchArray::ChannelByte(word, 3));
}

TEST(GrassPatchTest, PatchNamesReplaceSlashesAndEndInTheVariant)
{
    EXPECT_STREQ("grass_meadow0", Vegetation::GrassPatch::MakeNodeName("grass/meadow", 0).Get());
    EXPECT_STREQ("a_b_c80", Vegetation::GrassPatch::MakeNodeName("a/b/c", 80).Get());
}

TEST(GrassRendererTest, ALayerAttributeIsKeyValuePairsQuotesKeepingBlanks)
{
    zDictionary<zString, zString> args;
    // Blanks around the equals sign, a newline and a tab all separate words, and a key such as
    // extra is kept like the others.
    ASSERT_TRUE(Vegetation::GrassRenderer::ParseLayerArgs("chn=2 lib = \"grass/tall meadow\"\n\textra=1", args));
    ASSERT_EQ(3, args.Size());
    EXPECT_STREQ("2", args["chn"].Get());
    EXPECT_STREQ("grass/tall meadow", args["lib"].Get());
    EXPECT_STREQ("1", args["extra"].Get());
}

// the attribute is a level designer's text: a key without its value is refused, not a stop
TEST(GrassRendererTest, AnOddNumberOfWordsInALayerAttributeIsRefused)
{
    zDictionary<zString, zString> args;
    // The entry put in beforehand shows that a refused text leaves the dictionary empty, with
    // neither old entries nor the chn pair that was complete.
    args.Add("left", "over");
    EXPECT_FALSE(Vegetation::GrassRenderer::ParseLayerArgs("chn=0 lib", args));
    EXPECT_EQ(0, args.Size());
}
}

namespace
{
TEST(GrassLayerInfoTest, ANewInfoIsTheRedChannelWithEmptyNamesAndNoOffset)
{
    const Vegetation::GrassLayerInfo info;
    EXPECT_EQ(0, info.GetChannel());
    EXPECT_TRUE(info.GetName().IsEmpty());
    EXPECT_TRUE(info.GetLibraryName().IsEmpty());
    EXPECT_TRUE(info.GetGroundResource().IsEmpty());
    const matrix44 identity;
    // Compares bytes, so the transform must be exactly the identity; even -0.0 in place of 0.0
    // would fail.
    EXPECT_EQ(0, std::memcmp(&identity, &info.GetGroundTransform(), sizeof(matrix44)));
}

TEST(GrassLayerInfoDeathTest, AnEmptyLayerNameAsserts)
{
    Vegetation::GrassLayerInfo info;
    // The expected text names the assertion's expression and file, so that a stop from another
    // cause does not pass.
    EXPECT_ENGINE_DEATH(info.SetName(""), testenv::AssertionRegex("n.IsValid()", "vegetation/grasslayerinfo.cc"));
}
}
