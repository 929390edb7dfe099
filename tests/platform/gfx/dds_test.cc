/*
 * Checks the DDS reader and writer on generated files: intact ones must parse into a list of
 * surfaces, and shortened or altered ones must be refused with a message and no surfaces. One
 * table of formats, shapes and mip counts serves both the parsing and the truncation test. The
 * surfaces are expected back to back after a 128-byte header, up to the last byte of the file.
 */
#include "platform/gfx/dds.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ddsfixture.h"

using namespace platform::gfx;

namespace
{
std::vector<uint8_t> MakeFile(DdsFormat format, DdsKind kind, int w, int h, int levels)
{
    return ddstest::MakeDdsFile(format, kind, w, h, levels);
}

struct Row
{
    DdsFormat format;
    DdsKind kind;
    int width, height, levels;
    size_t level0Size;  // bytes of the first surface
    int level0Pitch;
};

// DXT formats store 4x4 blocks, 8 bytes each for DXT1 and 16 for DXT3 and DXT5, with sizes rounded
// up to whole blocks: 6x6 takes 2 * 2 * 16 = 64 bytes, and its pitch is one row of blocks, 32. The
// other formats use width times bytes per pixel as pitch. Tests pick rows by index, so the order
// matters.
const Row Rows[] = {
    {DdsFormat::DXT1, DdsKind::Texture2D, 16, 8, 5, 4 * 2 * 8, 4 * 8},
    {DdsFormat::DXT3, DdsKind::Texture2D, 8, 8, 4, 2 * 2 * 16, 2 * 16},
    {DdsFormat::DXT5, DdsKind::Texture2D, 6, 6, 1, 2 * 2 * 16, 2 * 16},   // edges not a multiple of 4
    {DdsFormat::A8R8G8B8, DdsKind::Texture2D, 4, 2, 3, 4 * 2 * 4, 16},
    {DdsFormat::X8R8G8B8, DdsKind::Texture2D, 3, 3, 1, 3 * 3 * 4, 12},
    {DdsFormat::R5G6B5, DdsKind::Texture2D, 2, 2, 2, 8, 4},
    {DdsFormat::A4R4G4B4, DdsKind::Texture2D, 2, 2, 1, 8, 4},
    {DdsFormat::A16B16G16R16F, DdsKind::Texture2D, 2, 2, 1, 32, 16},
    {DdsFormat::A8R8G8B8, DdsKind::Cube, 4, 4, 3, 64, 16},
    {DdsFormat::DXT1, DdsKind::Cube, 8, 8, 4, 32, 16},
};
}

TEST(Dds, FilesOfEveryKindParseWithTheirSurfacesInOrder)
{
    for (const Row& row : Rows)
    {
        SCOPED_TRACE(std::string(DdsFormatName(row.format)) + (row.kind == DdsKind::Cube ? " cube" : " 2d"));
        const std::vector<uint8_t> file = MakeFile(row.format, row.kind, row.width, row.height, row.levels);
        DdsImage image;
        std::string error;
        ASSERT_TRUE(ParseDds(file.data(), file.size(), image, error)) << error;
        EXPECT_EQ(row.format, image.format);
        EXPECT_EQ(row.kind, image.kind);
        EXPECT_EQ(row.width, image.width);
        EXPECT_EQ(row.height, image.height);
        EXPECT_EQ(row.levels, image.numLevels);
        const int faces = row.kind == DdsKind::Cube ? 6 : 1;
        // Each face has its own full set of levels, so a cube with 3 levels yields 6 * 3 = 18
        // surfaces.
        ASSERT_EQ(size_t(faces * row.levels), image.surfaces.size());
        EXPECT_EQ(row.level0Size, image.surfaces[0].size);
        EXPECT_EQ(row.level0Pitch, image.surfaces[0].pitch);
        // The pixels begin after the 4-byte magic and the 124-byte header.
        EXPECT_EQ(128u, image.surfaces[0].offset);
        // surfaces follow each other without gaps and end with the file
        for (size_t i = 1; i < image.surfaces.size(); i++)
        {
            EXPECT_EQ(image.surfaces[i - 1].offset + image.surfaces[i - 1].size, image.surfaces[i].offset);
        }
        EXPECT_EQ(file.size(), image.surfaces.back().offset + image.surfaces.back().size);
        // The last surface is the smallest level of the last face: a width of 16 with 5 levels
        // gives 16 >> 4 = 1.
        EXPECT_EQ(std::max(1, row.width >> (row.levels - 1)), image.surfaces.back().width);
        EXPECT_EQ(faces - 1, image.surfaces.back().face);
    }
}

TEST(Dds, EveryTruncationOfAFileIsRefused)
{
    // Covers a compressed mip chain, an uncompressed one and a cube, so cuts fall in the header,
    // between levels and between faces.
    for (const Row& row : {Rows[0], Rows[3], Rows[9]})
    {
        SCOPED_TRACE(DdsFormatName(row.format));
        const std::vector<uint8_t> file = MakeFile(row.format, row.kind, row.width, row.height, row.levels);
        for (size_t cut = 0; cut < file.size(); cut++)
        {
            // a copy of exactly the cut length, so a read past it is caught by sanitizers too
            const std::vector<uint8_t> part(file.begin(), file.begin() + cut);
            DdsImage image;
            std::string error;
            ASSERT_FALSE(ParseDds(part.data(), part.size(), image, error)) << "cut at " << cut;
            EXPECT_FALSE(error.empty());
            EXPECT_TRUE(image.surfaces.empty());
        }
    }
}

TEST(Dds, ATruncatedFileSaysHowManyBytesItLacks)
{
    std::vector<uint8_t> file = MakeFile(DdsFormat::DXT1, DdsKind::Texture2D, 8, 8, 1);
    file.resize(file.size() - 1);
    DdsImage image;
    std::string error;
    EXPECT_FALSE(ParseDds(file.data(), file.size(), image, error));
    // 8x8 in DXT1 is 2 * 2 blocks of 8 bytes, 32 in all, and one was removed. The wording of the
    // message is fixed by this comparison.
    EXPECT_EQ("DDS file truncated: 31 bytes of pixel data, 32 needed", error);
}

TEST(Dds, HeadersThatLieAreRefused)
{
    struct Case
    {
        const char* what;
        size_t at;
        uint32_t value;
    };
    // The leading 4 in most offsets skips the magic, leaving the offset within the header. An 8x8
    // image allows four levels (8, 4, 2, 1), so 30 is too many. Adding 0x100 changes the second
    // character of the DXT1 code, and the cube row sets the cube flag with only one face flag.
    const Case cases[] = {
        {"bad magic", 0, 0x12345678},
        {"bad header size", 4, 100},
        {"zero width", 4 + 12, 0},
        {"huge width", 4 + 12, 0x7fffffff},
        {"more mip levels than the size allows", 4 + 24, 30},
        {"unknown FourCC", 4 + 72 + 8, 0x31545844 + 0x100},
        {"partial cube map", 4 + 108, 0x200 | 0x400},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> file = MakeFile(DdsFormat::DXT1, DdsKind::Texture2D, 8, 8, 4);
        // Header fields are little-endian, so the low byte goes first.
        file[c.at + 0] = uint8_t(c.value);
        file[c.at + 1] = uint8_t(c.value >> 8);
        file[c.at + 2] = uint8_t(c.value >> 16);
        file[c.at + 3] = uint8_t(c.value >> 24);
        DdsImage image;
        std::string error;
        EXPECT_FALSE(ParseDds(file.data(), file.size(), image, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(Dds, AVolumeTextureIsRecognisedWithoutSurfaces)
{
    std::vector<uint8_t> file = MakeFile(DdsFormat::A8R8G8B8, DdsKind::Texture2D, 4, 4, 1);
    file[4 + 110] = 0x20;  // caps2 volume bit (0x200000)
    DdsImage image;
    std::string error;
    // Parsing succeeds here with an empty surface list, so a caller has to look at the kind before
    // using the first surface.
    ASSERT_TRUE(ParseDds(file.data(), file.size(), image, error)) << error;
    EXPECT_EQ(DdsKind::Volume, image.kind);
    EXPECT_TRUE(image.surfaces.empty());
}

TEST(Dds, WritingRefusesTooFewPixelBytesAndNonSquareCubes)
{
    std::vector<uint8_t> pixels(64);
    std::vector<uint8_t> file;
    // 4 * 4 pixels of 4 bytes need 64 bytes, so 63 is one short; the last call passes the exact
    // amount.
    EXPECT_FALSE(WriteDds(DdsFormat::A8R8G8B8, DdsKind::Texture2D, 4, 4, 1, pixels.data(), 63, file));
    EXPECT_FALSE(WriteDds(DdsFormat::A8R8G8B8, DdsKind::Cube, 4, 2, 1, pixels.data(), pixels.size(), file));
    EXPECT_TRUE(WriteDds(DdsFormat::A8R8G8B8, DdsKind::Texture2D, 4, 4, 1, pixels.data(), 64, file));
    EXPECT_EQ(128u + 64u, file.size());
}
