/*
 * Draws sprites and text on a real device and reads single pixels of the back buffer to see what
 * arrived. Each frame runs in the same order: BeginBlack, Begin on the sprite, the draw calls,
 * End, EndScene, ReadBackBuffer. In the last test the font gets no sprite and does the sprite
 * steps itself. The fixture owns the sprite, font and texture, and a test assigns the ones it
 * needs to the members so that TearDown releases them.
 */
#include "platform/gfx/font.h"

#include "platform/gfx/sprite.h"
#include "tests/platform/gfx/gfxfixture.h"

namespace
{
using namespace gfxtest;

constexpr uint32_t Red = 0xffff0000;
// a full block: one solid rectangle from the top of the cell to its bottom
const char* const Block = "\xe2\x96\x88";

class FontDrawTest : public DeviceFixture
{
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        ASSERT_EQ(gfx::Result::Ok, gfx::Sprite::Create(this->device, &this->sprite));
    }
    // Font and texture exist only in the tests that made them, hence the null checks. All three go
    // before the base TearDown, since they were created from its device.
    void TearDown() override
    {
        if (this->font)
        {
            this->font->Release();
        }
        if (this->sprite)
        {
            this->sprite->Release();
        }
        if (this->white)
        {
            this->white->Release();
        }
        DeviceFixture::TearDown();
    }

    gfx::Font* MakeFont(int height)
    {
        gfx::FontDesc d;
        d.height = height;
        d.quality = gfx::AntialiasedQuality;
        d.faceName = "DejaVu Sans";
        return gfx::Font::Create(this->device, d);
    }

    gfx::Texture* MakeWhite()
    {
        gfx::Texture* t = nullptr;
        EXPECT_EQ(gfx::Result::Ok,
                  this->device->CreateTexture(4, 4, 1, gfx::UsageNone, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &t));
        gfx::LockedRect locked;
        EXPECT_EQ(gfx::Result::Ok, t->LockRect(0, locked, nullptr, gfx::LockNone));
        for (int y = 0; y < 4; y++)
        {
            // Rows are pitch bytes apart, which may be more than the 16 bytes of four pixels, so
            // the step is made on a byte pointer.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + y * locked.pitch);
            for (int x = 0; x < 4; x++)
            {
                row[x] = 0xffffffff;
            }
        }
        t->UnlockRect(0);
        return t;
    }

    // Leaves the scene open; the test ends it after drawing and before reading pixels.
    void BeginBlack()
    {
        this->device->BeginScene();
        this->device->Clear(gfx::ClearTarget, Opaque, 1.0f, 0);
    }

    // The Opaque bits are set in whatever was read, so the alpha stored in the back buffer plays
    // no part in a comparison. An untouched pixel reads as Opaque itself.
    uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) { return pixels[size_t(y * Width + x)] | Opaque; }

    gfx::Sprite* sprite = nullptr;
    gfx::Font* font = nullptr;
    gfx::Texture* white = nullptr;
};
}

TEST_F(FontDrawTest, ASpriteDrawsItsSourceRectangleTintedAtItsPosition)
{
    this->white = this->MakeWhite();
    this->BeginBlack();
    ASSERT_EQ(gfx::Result::Ok, this->sprite->Begin(gfx::SpriteAlphaBlend | gfx::SpriteSortTexture));
    // Larger than the 4 by 4 texture, which does no harm as each texel is white. The size on
    // screen follows from this rectangle: at (5, 7) it covers x 5 to 24 and y 7 to 16.
    const gfx::Rect src = {0, 0, 20, 10};
    const float pos[3] = {5, 7, 0};
    ASSERT_EQ(gfx::Result::Ok, this->sprite->Draw(this->white, &src, nullptr, pos, Red));
    ASSERT_EQ(gfx::Result::Ok, this->sprite->End());
    this->device->EndScene();
    const std::vector<uint32_t> px = this->ReadBackBuffer();
    // The first and last pixel inside, then the neighbours just outside on the left, right, bottom
    // and top.
    EXPECT_EQ(At(px, 5, 7), Red);
    EXPECT_EQ(At(px, 24, 16), Red);
    EXPECT_EQ(At(px, 4, 7), Opaque);
    EXPECT_EQ(At(px, 25, 16), Opaque);
    EXPECT_EQ(At(px, 5, 17), Opaque);
    EXPECT_EQ(At(px, 5, 6), Opaque);
}

TEST_F(FontDrawTest, ASpriteBlendsByTheColoursAlpha)
{
    this->white = this->MakeWhite();
    this->BeginBlack();
    this->sprite->Begin(gfx::SpriteAlphaBlend);
    const gfx::Rect src = {0, 0, 8, 8};
    // Alpha 0x80 is 128 of 255, so blue 255 over black comes to about 128, or 0x80. Near leaves
    // room for rounding. Without a position the sprite starts at the origin, so (3, 3) lies inside
    // it.
    this->sprite->Draw(this->white, &src, nullptr, nullptr, 0x800000ff);
    this->sprite->End();
    this->device->EndScene();
    const std::vector<uint32_t> px = this->ReadBackBuffer();
    EXPECT_TRUE(Near(At(px, 3, 3), 0xff000080)) << std::hex << At(px, 3, 3);
}

TEST_F(FontDrawTest, TextIsDrawnInItsColourWhereItsGlyphsAre)
{
    this->font = this->MakeFont(24);
    ASSERT_NE(this->font, nullptr);
    gfx::Rect rect = {10, 10, 60, 40};
    this->BeginBlack();
    this->sprite->Begin(gfx::SpriteAlphaBlend);
    EXPECT_EQ(this->font->DrawText(this->sprite, Block, -1, &rect, gfx::TextLeft | gfx::TextTop, Red), 24);
    this->sprite->End();
    this->device->EndScene();
    const std::vector<uint32_t> px = this->ReadBackBuffer();
    // Starts with no width at the same corner as the drawn text, so the measured right edge is in
    // screen pixels and can be used for the columns below.
    gfx::Rect measured = {10, 10, 10, 10};
    this->font->DrawText(nullptr, Block, -1, &measured, gfx::TextCalcRect, 0);
    // the block fills its advance box from the line's top down; its middle is solid
    EXPECT_EQ(At(px, (measured.left + measured.right) / 2, 22), Red);
    // nothing to the left of the rectangle or right of the text
    for (int y = 0; y < Height; y++)
    {
        EXPECT_EQ(At(px, 9, y), Opaque) << y;
        // Two columns of slack beyond the advance box leave room for a softened edge.
        EXPECT_EQ(At(px, measured.right + 2, y), Opaque) << y;
    }
}

TEST_F(FontDrawTest, GlyphsAreCutAtTheRectangleUnlessNoClipIsGiven)
{
    this->font = this->MakeFont(24);
    ASSERT_NE(this->font, nullptr);
    for (bool noClip : {false, true})
    {
        SCOPED_TRACE(noClip ? "no clip" : "clipped");
        // Only 4 pixels wide, narrower than the block: x 12 lies inside, x 16 beyond the right
        // edge at 14. Height is ample, so only the width cuts.
        gfx::Rect rect = {10, 10, 14, 40};
        this->BeginBlack();
        this->sprite->Begin(gfx::SpriteAlphaBlend);
        this->font->DrawText(this->sprite, Block, -1, &rect, noClip ? gfx::TextNoClip : 0u, Red);
        this->sprite->End();
        this->device->EndScene();
        const std::vector<uint32_t> px = this->ReadBackBuffer();
        EXPECT_EQ(At(px, 12, 22), Red);
        EXPECT_EQ(At(px, 16, 22), noClip ? Red : Opaque);
        // Finishes the frame once its pixels have been read, before the loop begins the next one
        // with the same font.
        this->device->Present();
    }
}

TEST_F(FontDrawTest, WithoutASpriteTheFontDrawsThroughItsOwn)
{
    this->font = this->MakeFont(24);
    ASSERT_NE(this->font, nullptr);
    gfx::Rect rect = {0, 0, Width, Height};
    this->BeginBlack();
    // Centred both ways in the whole back buffer, so the block covers the middle pixel and leaves
    // the corner black.
    this->font->DrawText(nullptr, Block, -1, &rect, gfx::TextCenter | gfx::TextVCenter, 0xff00ff00);
    this->device->EndScene();
    const std::vector<uint32_t> px = this->ReadBackBuffer();
    EXPECT_EQ(At(px, Width / 2, Height / 2), 0xff00ff00u);
    EXPECT_EQ(At(px, 1, 1), Opaque);
    // the font's sprite goes with a device loss and comes back when next needed
    this->font->OnLostDevice();
    this->font->OnResetDevice();
    this->BeginBlack();
    // Another colour than before, so a red middle can come only from this second draw.
    this->font->DrawText(nullptr, Block, -1, &rect, gfx::TextCenter | gfx::TextVCenter, Red);
    this->device->EndScene();
    EXPECT_EQ(At(this->ReadBackBuffer(), Width / 2, Height / 2), Red);
}
