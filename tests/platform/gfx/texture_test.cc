/*
 * Runs textures and surfaces through the device that DeviceFixture provides. Two tests write a
 * texture level under a lock, unlock it, then lock it again for reading, which checks both the
 * pitch and that the data survive the unlock. The other two go through SaveSurfaceToFile: one
 * draws to the back buffer, saves it and decodes the PNG again, the other asks for files that
 * can't be written.
 */
#include "platform/gfx/texture.h"

#include "platform/gfx/image.h"
#include "platform/gfx/surfacefile.h"
#include "support/testenv.h"
#include "tests/platform/gfx/gfxfixture.h"

namespace
{
using namespace gfxtest;

class TextureTest : public DeviceFixture
{
};

TEST_F(TextureTest, ALockedLevelReadsBackWhatWasWrittenWithItsPitch)
{
    gfx::Texture* t = nullptr;
    ASSERT_EQ(gfx::Result::Ok, this->device->CreateTexture(8, 4, 0, 0, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &t));
    // A level count of 0 asks for the whole chain: 8x4, 4x2, 2x1 and 1x1.
    EXPECT_EQ(4, t->GetLevelCount());
    gfx::LockedRect locked;
    ASSERT_EQ(gfx::Result::Ok, t->LockRect(0, locked, nullptr, 0));
    // Eight pixels of 4 bytes.
    EXPECT_EQ(32, locked.pitch);
    for (int y = 0; y < 4; y++)
    {
        for (int x = 0; x < 8; x++)
        {
            // The pitch counts bytes, so the row is found on a byte pointer before the cast to
            // pixels. The colours differ by column and row, and the largest, 7 * 30 = 210 and 3 *
            // 60 = 180, still fit in a byte.
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + y * locked.pitch)[x] =
                gfx::ColorArgb(255, x * 30, y * 60, 7);
        }
    }
    ASSERT_EQ(gfx::Result::Ok, t->UnlockRect(0));
    ASSERT_EQ(gfx::Result::Ok, t->LockRect(0, locked, nullptr, gfx::LockReadOnly));
    const uint32_t* row3 = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(locked.bits) + 3 * locked.pitch);
    // Column 5 and row 3: 5 * 30 = 150 and 3 * 60 = 180. A wrong pitch would find another row's
    // value.
    EXPECT_EQ(gfx::ColorArgb(255, 150, 180, 7), row3[5]);
    t->UnlockRect(0);
    t->Release();
}

TEST_F(TextureTest, DxtLevelsLockAsRowsOfBlocks)
{
    gfx::Texture* t = nullptr;
    ASSERT_EQ(gfx::Result::Ok, this->device->CreateTexture(16, 8, 1, 0, gfx::Format::DXT5, gfx::Pool::Managed, &t));
    gfx::LockedRect locked;
    ASSERT_EQ(gfx::Result::Ok, t->LockRect(0, locked, nullptr, 0));
    EXPECT_EQ(64, locked.pitch);  // four blocks of 16 bytes
    // A level of 16x8 pixels is four blocks wide but only two blocks high, so it has two rows of
    // 64 bytes, not eight. Byte 127 read below is the last one.
    std::memset(locked.bits, 0x5a, size_t(locked.pitch) * 2);
    ASSERT_EQ(gfx::Result::Ok, t->UnlockRect(0));
    ASSERT_EQ(gfx::Result::Ok, t->LockRect(0, locked, nullptr, gfx::LockReadOnly));
    EXPECT_EQ(0x5a, static_cast<uint8_t*>(locked.bits)[127]);
    t->UnlockRect(0);
    t->Release();
}

TEST_F(TextureTest, AScreenshotOfTheBackBufferReadsBackWithItsTopRowFirst)
{
    // top half red, bottom half blue, through the viewport of a clear
    this->device->BeginScene();
    gfx::Viewport top;
    top.width = Width;
    top.height = Height / 2;
    this->device->SetViewport(top);
    // A clear fills only the current viewport, which is how one call colours just half of the
    // buffer.
    this->device->Clear(gfx::ClearTarget, gfx::ColorArgb(255, 255, 0, 0), 1.0f, 0);
    gfx::Viewport bottom = top;
    bottom.y = Height / 2;
    this->device->SetViewport(bottom);
    this->device->Clear(gfx::ClearTarget, gfx::ColorArgb(255, 0, 0, 255), 1.0f, 0);
    this->device->EndScene();
    gfx::Surface* bb = nullptr;
    this->device->GetBackBuffer(0, 0, &bb);
    const std::string path = testenv::MakeTempDir("shot") + "/shot.png";
    std::string error;
    ASSERT_EQ(gfx::Result::Ok, gfx::SaveSurfaceToFile(path.c_str(), gfx::ImageFileFormat::Png, bb, error)) << error;

    const std::string bytes = testenv::ReadFile(path);
    gfx::DecodedImage image;
    // Decoding the file rather than comparing its bytes keeps the test independent of how the PNG
    // was compressed.
    ASSERT_TRUE(gfx::DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, error)) << error;
    ASSERT_EQ(Width, image.width);
    ASSERT_EQ(Height, image.height);
    auto pixel = [&](int x, int y) {
        // The bytes lie as blue, green, red, alpha, while ColorArgb takes alpha first.
        const uint8_t* p = &image.bgra[size_t((y * Width + x) * 4)];
        return gfx::ColorArgb(p[3], p[2], p[1], p[0]);
    };
    // One row near each end: an image saved upside down would swap the two colours, and swapped
    // red and blue channels would show as well.
    EXPECT_EQ(gfx::ColorArgb(255, 255, 0, 0), pixel(3, 1));
    EXPECT_EQ(gfx::ColorArgb(255, 0, 0, 255), pixel(3, Height - 2));
}

TEST_F(TextureTest, ASurfaceThatCannotBeWrittenGivesAReasonNotACrash)
{
    gfx::Surface* bb = nullptr;
    this->device->GetBackBuffer(0, 0, &bb);
    std::string error;
    EXPECT_NE(gfx::Result::Ok, gfx::SaveSurfaceToFile("/nonexistent-folder/x/shot.png", gfx::ImageFileFormat::Png,
                                                      bb, error));
    EXPECT_FALSE(error.empty());
    gfx::Surface* depth = nullptr;
    this->device->GetDepthStencilSurface(&depth);
    // A depth surface is refused as a source. The text in error isn't looked at, as it may still
    // be the one from the first failure.
    EXPECT_NE(gfx::Result::Ok, gfx::SaveSurfaceToFile("x.png", gfx::ImageFileFormat::Png, depth, error));
}
}
