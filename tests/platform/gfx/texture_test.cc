#include "platform/gfx/texture.h"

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
    EXPECT_EQ(4, t->GetLevelCount());
    gfx::LockedRect locked;
    ASSERT_EQ(gfx::Result::Ok, t->LockRect(0, locked, nullptr, 0));
    EXPECT_EQ(32, locked.pitch);
    for (int y = 0; y < 4; y++)
    {
        for (int x = 0; x < 8; x++)
        {
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + y * locked.pitch)[x] =
                gfx::ColorArgb(255, x * 30, y * 60, 7);
        }
    }
    ASSERT_EQ(gfx::Result::Ok, t->UnlockRect(0));
    ASSERT_EQ(gfx::Result::Ok, t->LockRect(0, locked, nullptr, gfx::LockReadOnly));
    const uint32_t* row3 = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(locked.bits) + 3 * locked.pitch);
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
    std::memset(locked.bits, 0x5a, size_t(locked.pitch) * 2);
    ASSERT_EQ(gfx::Result::Ok, t->UnlockRect(0));
    ASSERT_EQ(gfx::Result::Ok, t->LockRect(0, locked, nullptr, gfx::LockReadOnly));
    EXPECT_EQ(0x5a, static_cast<uint8_t*>(locked.bits)[127]);
    t->UnlockRect(0);
    t->Release();
}
}
