/*
 * Checks the way from file bytes to a device texture and back to a file. DDS files built from Rows
 * are loaded on the fixture's device and compared with the bytes they came from. Cut files, and
 * files of the wrong kind, have to give InvalidCall and no texture. A small PNG goes through load,
 * save and load again. Textures are released inside the tests, since TearDown then deletes the
 * device.
 */
#include "platform/gfx/imagefile.h"

#include <gtest/gtest.h>

#include "ddsfixture.h"
#include "gfxfixture.h"
#include "platform/gfx/dds.h"
#include "platform/gfx/image.h"
#include "support/testenv.h"

using namespace platform::gfx;

namespace
{
// One edge serves as width and height, so the files are square, as the faces of a cube have to be.
std::vector<uint8_t> DdsFile(DdsFormat format, DdsKind kind, int edge, int levels)
{
    return ddstest::MakeDdsFile(format, kind, edge, edge, levels);
}

// One DDS file to build and the device format its texture should get; edge is the size of the top
// level in pixels.
struct Row
{
    DdsFormat file;
    DdsKind kind;
    Format device;
    int edge;
    int levels;
};

// TruncatedDdsFilesMakeNoTexture picks rows 0, 3 and 5 by index, so a new row belongs at the end.
// The levels halve the edge: 16 with 3 levels gives 16, 8 and 4, and 4 with 3 levels goes down to
// a single pixel.
const Row Rows[] = {
    {DdsFormat::DXT1, DdsKind::Texture2D, Format::DXT1, 16, 3},
    {DdsFormat::DXT3, DdsKind::Texture2D, Format::DXT3, 8, 2},
    {DdsFormat::DXT5, DdsKind::Texture2D, Format::DXT5, 8, 1},
    {DdsFormat::A8R8G8B8, DdsKind::Texture2D, Format::A8R8G8B8, 4, 3},
    {DdsFormat::R5G6B5, DdsKind::Texture2D, Format::R5G6B5, 4, 1},
    {DdsFormat::A8R8G8B8, DdsKind::Cube, Format::A8R8G8B8, 4, 2},
    {DdsFormat::DXT1, DdsKind::Cube, Format::DXT1, 8, 1},
};

class ImageFileTest : public gfxtest::DeviceFixture
{
};
}

TEST_F(ImageFileTest, DdsFilesOfEveryKindLoadWithTheirFormatLevelsAndBytes)
{
    for (const Row& row : Rows)
    {
        SCOPED_TRACE(std::string(DdsFormatName(row.file)) + (row.kind == DdsKind::Cube ? " cube" : " 2d"));
        const std::vector<uint8_t> file = DdsFile(row.file, row.kind, row.edge, row.levels);
        ImageInfo info;
        std::string error;
        // Reads the description from the bytes without the device, so a wrong header reading shows
        // before any texture is made.
        ASSERT_EQ(Result::Ok, GetImageInfoFromMemory(file.data(), file.size(), info, error)) << error;
        EXPECT_EQ(row.device, info.format);
        EXPECT_EQ(row.levels, info.mipLevels);
        EXPECT_EQ(row.kind == DdsKind::Cube ? ResourceType::CubeTexture : ResourceType::Texture, info.resourceType);

        Texture* texture = nullptr;
        const Result r = row.kind == DdsKind::Cube
                             ? CreateCubeTextureFromMemory(this->device, file.data(), file.size(), 0, Pool::Managed,
                                                           &texture, error)
                             : CreateTextureFromMemory(this->device, file.data(), file.size(), 0, Pool::Managed,
                                                       &texture, error);
        ASSERT_EQ(Result::Ok, r) << error;
        ASSERT_NE(nullptr, texture);
        EXPECT_EQ(row.device, texture->GetFormat());
        EXPECT_EQ(row.levels, texture->GetLevelCount());

        // the last face's last level holds the last bytes of the file
        const int face = row.kind == DdsKind::Cube ? 5 : 0;
        const int level = row.levels - 1;
        LockedRect locked;
        const Result lr = row.kind == DdsKind::Cube
                              ? texture->LockCubeRect(CubeFace(face), level, locked, nullptr, LockReadOnly)
                              : texture->LockRect(level, locked, nullptr, LockReadOnly);
        ASSERT_EQ(Result::Ok, lr);
        // Halves the edge once per level and keeps it at 1 or more: 16 at level 2 is 4, and 4 at
        // level 2 is 1.
        const int e = std::max(1, row.edge >> level);
        const size_t size = DdsSurfaceSize(row.file, e, e);
        // Rows of storage, not of pixels: the DXT formats keep blocks of 4 x 4 pixels, so one of
        // their rows covers four lines of the picture.
        const int rows = FormatRows(row.device, e);
        const size_t rowBytes = size / size_t(rows);
        for (int y = 0; y < rows; y++)
        {
            // Counts back from the end of the file, so neither the header size nor the earlier
            // faces and levels are needed. For the A8R8G8B8 cube of edge 4 with 2 levels, the last
            // level is 2 x 2: size is 16, rowBytes is 8, and row 1 starts 8 bytes before the end.
            const uint8_t* expected = file.data() + file.size() - size + size_t(y) * rowBytes;
            // The texture's rows are pitch bytes apart while the file's are packed, so the
            // comparison goes row by row and leaves padding out.
            EXPECT_EQ(0, memcmp(expected, static_cast<uint8_t*>(locked.bits) + size_t(y) * size_t(locked.pitch),
                                rowBytes))
                << "row " << y;
        }
        // The unlock has to match the lock above: same kind of call, same face and level.
        row.kind == DdsKind::Cube ? texture->UnlockCubeRect(CubeFace(face), level) : texture->UnlockRect(level);
        texture->Release();
    }
}

TEST_F(ImageFileTest, TruncatedDdsFilesMakeNoTexture)
{
    // A block-compressed file, an uncompressed one with levels, and a cube.
    for (const Row& row : {Rows[0], Rows[3], Rows[5]})
    {
        SCOPED_TRACE(DdsFormatName(row.file));
        std::vector<uint8_t> file = DdsFile(row.file, row.kind, row.edge, row.levels);
        // A DDS file opens with a 4-byte mark and a 124-byte header. The cuts leave nothing, the
        // mark alone, a header one byte short, a whole header without pixels, and a file that
        // lacks its last byte.
        for (size_t cut : {size_t(0), size_t(4), size_t(127), size_t(128), file.size() - 1})
        {
            const std::vector<uint8_t> part(file.begin(), file.begin() + long(cut));
            Texture* texture = nullptr;
            std::string error;
            const Result r = row.kind == DdsKind::Cube
                                 ? CreateCubeTextureFromMemory(this->device, part.data(), part.size(), 0,
                                                               Pool::Managed, &texture, error)
                                 : CreateTextureFromMemory(this->device, part.data(), part.size(), 0, Pool::Managed,
                                                           &texture, error);
            EXPECT_EQ(Result::InvalidCall, r) << "cut at " << cut;
            // The pointer is set to null anew for each cut, so this shows that the failed call
            // stored nothing.
            EXPECT_EQ(nullptr, texture);
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST_F(ImageFileTest, ACubeFileIsNoPlainTextureAndAPlainFileNoCube)
{
    // The two files agree in format, edge and levels, which leaves the kind as the reason for a
    // refusal.
    const std::vector<uint8_t> cube = DdsFile(DdsFormat::A8R8G8B8, DdsKind::Cube, 4, 1);
    const std::vector<uint8_t> flat = DdsFile(DdsFormat::A8R8G8B8, DdsKind::Texture2D, 4, 1);
    Texture* texture = nullptr;
    std::string error;
    EXPECT_EQ(Result::InvalidCall, CreateTextureFromMemory(this->device, cube.data(), cube.size(), 0, Pool::Managed,
                                                           &texture, error));
    EXPECT_EQ(Result::InvalidCall, CreateCubeTextureFromMemory(this->device, flat.data(), flat.size(), 0,
                                                               Pool::Managed, &texture, error));
    // Both calls were given the same pointer, so one check covers them.
    EXPECT_EQ(nullptr, texture);
}

TEST_F(ImageFileTest, PngFilesLoadAsOneLevelAndTexturesSaveAndLoadBack)
{
    // 2x2 pixels, B, G, R, A
    const std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128, 10, 20, 30, 40};
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(EncodeImage(3, 2, 2, pixels.data(), 8, png, error)) << error;
    Texture* texture = nullptr;
    ASSERT_EQ(Result::Ok, CreateTextureFromMemory(this->device, png.data(), png.size(), 0, Pool::Managed, &texture,
                                                  error))
        << error;
    // On a little-endian machine A8R8G8B8 lies in memory as B, G, R, A, the order of pixels, so
    // the bytes can be compared directly below.
    EXPECT_EQ(Format::A8R8G8B8, texture->GetFormat());
    EXPECT_EQ(1, texture->GetLevelCount());

    const std::string dir = testenv::MakeTempDir("imagefile");
    for (ImageFileFormat format : {ImageFileFormat::Png, ImageFileFormat::Dds, ImageFileFormat::Tga})
    {
        SCOPED_TRACE(int(format));
        // The number gives each format its own file. The name has no extension, and the loader is
        // handed just the bytes, so it has to recognise the format from them.
        const std::string path = dir + "/saved" + std::to_string(int(format));
        ASSERT_EQ(Result::Ok, SaveTextureToFile(path.c_str(), format, texture, error)) << error;
        const std::string bytes = testenv::ReadFile(path);
        Texture* back = nullptr;
        ASSERT_EQ(Result::Ok, CreateTextureFromMemory(this->device, bytes.data(), bytes.size(), 0, Pool::Managed,
                                                      &back, error))
            << error;
        LockedRect locked;
        ASSERT_EQ(Result::Ok, back->LockRect(0, locked, nullptr, LockReadOnly));
        // Two rows of 8 bytes, the second one pitch further on. The pixel 10, 20, 30, 40 also
        // shows that colours are not multiplied by alpha on the way: blue would drop from 10 to
        // about 2.
        EXPECT_EQ(0, memcmp(pixels.data(), locked.bits, 8));
        EXPECT_EQ(0, memcmp(pixels.data() + 8, static_cast<uint8_t*>(locked.bits) + locked.pitch, 8));
        back->UnlockRect(0);
        back->Release();
    }
    // Released after the loop because each pass saves this same texture.
    texture->Release();
}
