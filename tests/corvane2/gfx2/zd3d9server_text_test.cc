/*
 * Checks the graphics server's text output by drawing solid block characters and reading single
 * pixels back from a small software-visible frame. The fixture opens a display with a known font,
 * and its frame helper clears, runs the test's draw calls, flushes the queued texts and returns
 * the pixels. Texts reach the screen either at once or through a queue that is drawn at the end of
 * the scene, and several tests depend on that difference. One test stands apart and needs no
 * display: it compares the flag conversion with the device's text formats.
 */
#include "gfx2/zd3d9server.h"

#include "corvane2/kernel/kernelfixture.h"
#include "d3d9fixture.h"
#include "gfx2/zd3d9font.h"
#include "gfx2/zfont2.h"
#include "gfx2/zfontmap.h"
#include "platform/gfx/font.h"
#include "support/testenv.h"

namespace
{
using namespace d3d9test;

// Has the same value as Black but serves as a mask: Frame ORs it into each pixel, so colour
// comparisons don't depend on the alpha the back buffer holds.
constexpr uint32_t Opaque = 0xff000000;
constexpr uint32_t Black = 0xff000000;
constexpr uint32_t Red = 0xffff0000;
constexpr uint32_t Green = 0xff00ff00;
// a full block: solid over its whole advance box and line
const char* const Block = "\xe2\x96\x88";

class D3D9TextTest : public D3D9ServerTest
{
protected:
    // Must run first in a test, since gfx is used right after it. A failed ASSERT leaves just this
    // function or the lambda around it, so the test body still goes on.
    void Open()
    {
        // "Arial", the default font's face, drawn with the sample's DejaVu whatever fonts the
        // machine has: fontconfig's own choice (Nimbus Sans with the URW fonts) lacks the block
        ASSERT_GT(zFontMap::Load(BRINHOLT_DATA_DIR "/export/fonts.map"), 0);
        kerneltest::CaptureOutput([&] { this->MakeServer(); });
        kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
    }

    // clears to black, runs draw inside the scene, then DrawTextBuffer; the pixels before present
    template<class DRAW> std::vector<uint32_t> Frame(DRAW draw)
    {
        // The order matters: the clear and the draw calls need an open scene, and the queued texts
        // have to be flushed before EndScene to appear in the pixels read back.
        EXPECT_TRUE(this->gfx->BeginFrame());
        EXPECT_TRUE(this->gfx->BeginScene());
        this->gfx->Clear(zGfxServer2::ColorBuffer, 0, 0, 0, 1, 1.0f, 0);
        draw();
        this->gfx->DrawTextBuffer();
        this->gfx->EndScene();
        std::vector<uint32_t> pixels = this->ReadBackBuffer();
        this->gfx->PresentScene();
        this->gfx->EndFrame();
        for (uint32_t& p : pixels)
        {
            p |= Opaque;
        }
        return pixels;
    }

    // Pixels are stored row by row from the top, so (2, 1) on a 64-pixel-wide display is element
    // 66. The coordinates are not checked against the size.
    static uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y * Width + x)]; }

    static int Count(const std::vector<uint32_t>& px, uint32_t color)
    {
        int n = 0;
        for (uint32_t p : px)
        {
            n += p == color ? 1 : 0;
        }
        return n;
    }

    // Edges are fractions of the display, not pixels: on the 64 x 48 display, 0.5 means column 32
    // or row 24.
    static rectangle Rect(float l, float t, float r, float b) { return rectangle(vector2(l, t), vector2(r, b)); }
};
}

TEST(D3D9TextFlags, RenderFlagsBecomeTheDevicesTextFormats)
{
    namespace pg = platform::gfx;
    // Each flag is tried alone first; the last row combines three and shows that their formats are
    // ORed together.
    struct Row { unsigned int flags; uint32_t format; } rows[] = {
        {zFont2::Bottom, pg::TextBottom}, {zFont2::Top, pg::TextTop}, {zFont2::Center, pg::TextCenter},
        {zFont2::Left, pg::TextLeft}, {zFont2::Right, pg::TextRight}, {zFont2::VCenter, pg::TextVCenter},
        {zFont2::NoClip, pg::TextNoClip}, {zFont2::ExpandTabs, pg::TextExpandTabs},
        {zFont2::WordBreak, pg::TextWordBreak},
        {zFont2::Right | zFont2::Bottom | zFont2::WordBreak, pg::TextRight | pg::TextBottom | pg::TextWordBreak},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.flags);
        EXPECT_EQ(zD3D9Server::RenderFlagsToTextFormat(r.flags), r.format);
    }
}

TEST_F(D3D9TextTest, OpeningMakesTheBoldDefaultFontCurrentAndAResetKeepsIt)
{
    this->Open();
    zFont2* font = this->gfx->GetFont();
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->GetName(), "Default");
    EXPECT_EQ(font->GetFontDesc().GetHeight(), 16);
    EXPECT_EQ(font->GetFontDesc().GetWeight(), zFontDesc::Bold);
    EXPECT_STREQ(font->GetFontDesc().GetTypeFace(), "Arial");
    EXPECT_TRUE(font->IsLoaded());
    EXPECT_EQ(static_cast<zD3D9Font*>(font)->GetD3DFont()->GetDesc().weight, 700);
    // Closing and reopening must leave the same font object registered, so the pointer taken
    // before the reset is compared with the one found afterwards.
    kerneltest::CaptureOutput([&] {
        this->gfx->CloseDisplay();
        ASSERT_TRUE(this->gfx->OpenDisplay());
    });
    EXPECT_EQ(this->rs->FindResource("Default", zResource::Font), font);
}

TEST_F(D3D9TextTest, TextExtentCountsBlanksAndAnEmptyTextIsOneLineHigh)
{
    this->Open();
    const vector2 blank = this->gfx->GetTextExtent("a b");
    const vector2 stop = this->gfx->GetTextExtent("a.b");
    EXPECT_GT(blank.x, 0.0f);
    // The blank has to count with its full advance. In this font it is as wide as the stop, so
    // both strings measure the same.
    EXPECT_FLOAT_EQ(blank.x, stop.x);
    const vector2 trailing = this->gfx->GetTextExtent("ab ");
    EXPECT_GT(trailing.x, this->gfx->GetTextExtent("ab").x);
    const vector2 empty = this->gfx->GetTextExtent("");
    EXPECT_EQ(empty.x, 0.0f);
    // Extents are fractions of the display height: one 16-pixel line of 48 gives about 0.333, and
    // the two lines of "a\nb" give about 0.667.
    EXPECT_FLOAT_EQ(empty.y, 16.0f / float(Height));
    EXPECT_FLOAT_EQ(blank.y, 16.0f / float(Height));
    EXPECT_FLOAT_EQ(this->gfx->GetTextExtent("a\nb").y, 32.0f / float(Height));
}

TEST_F(D3D9TextTest, WithoutACurrentFontNothingIsDrawnOrMeasured)
{
    this->Open();
    this->gfx->SetFont(nullptr);
    EXPECT_EQ(this->gfx->GetTextExtent("abc").x, 0.0f);
    EXPECT_EQ(this->gfx->GetTextExtent("abc").y, 0.0f);
    // Both the immediate and the queued path run with no font set. Had either drawn its text or
    // its box, fewer than 64 * 48 = 3072 pixels would be black.
    const std::vector<uint32_t> px = this->Frame([&] {
        this->gfx->DrawTextWithBackground(Block, vector4(0, 1, 0, 1), vector4(1, 0, 0, 1), Rect(0, 0, 1, 1), 0, true);
        this->gfx->DrawTextWithBackground(Block, vector4(0, 1, 0, 1), vector4(1, 0, 0, 1), Rect(0, 0, 1, 1), 0, false);
    });
    EXPECT_EQ(Count(px, Black), Width * Height);
}

TEST_F(D3D9TextTest, WithFlagsZeroTheTextSitsAtItsCornerAndItsBoxAtTheOrigin)
{
    this->Open();
    // Immediate and queued drawing must agree on both positions, so the same pixels are checked
    // for each.
    for (bool immediate : {true, false})
    {
        SCOPED_TRACE(immediate ? "immediate" : "queued");
        const std::vector<uint32_t> px = this->Frame([&] {
            this->gfx->DrawTextWithBackground(Block, vector4(0, 1, 0, 1), vector4(1, 0, 0, 1),
                                              Rect(0.5f, 0.5f, 1, 1), 0, immediate);
        });
        // the box: the text's extent at (0, 0)
        EXPECT_EQ(At(px, 1, 1), Red);
        // The box is one 16-pixel line high: row 14 is still inside it, row 17 is below.
        EXPECT_EQ(At(px, 1, 14), Red);
        EXPECT_EQ(At(px, 1, 17), Black);
        // the text: from the rectangle's top-left corner (32, 24)
        EXPECT_EQ(At(px, 34, 32), Green);
        // Two columns left of the text's corner, and in the next check two rows above it, the
        // frame must still be black.
        EXPECT_EQ(At(px, 30, 32), Black);
        EXPECT_EQ(At(px, 34, 22), Black);
    }
}

TEST_F(D3D9TextTest, BoxesFollowTheAlignmentFlagsOfTheirText)
{
    this->Open();
    // With real alignment flags the box moves along with its text. A box left at the origin would
    // show red at the top left, where black is expected.
    const std::vector<uint32_t> px = this->Frame([&] {
        this->gfx->DrawTextWithBackground(Block, vector4(0, 1, 0, 1), vector4(1, 0, 0, 1), Rect(0, 0, 1, 1),
                                          zFont2::Right | zFont2::Bottom, false);
    });
    // the block covers its box exactly: no red shows, the bottom-right corner is text
    EXPECT_EQ(At(px, Width - 2, Height - 2), Green);
    EXPECT_EQ(Count(px, Red), 0);
    EXPECT_EQ(At(px, 1, 1), Black);
}

TEST_F(D3D9TextTest, ABackgroundAlphaOfZeroDrawsNoBoxAndDrawTextNeverDoesOne)
{
    this->Open();
    const std::vector<uint32_t> px = this->Frame([&] {
        this->gfx->DrawTextWithBackground(Block, vector4(0, 1, 0, 1), vector4(1, 0, 0, 0), Rect(0.5f, 0.5f, 1, 1), 0,
                                          false);
        // This text starts at (32, 0), clear of the first one at (32, 24). DrawText takes no
        // background colour, so no red may come from it either.
        this->gfx->DrawText(Block, vector4(0, 1, 0, 1), Rect(0.5f, 0, 1, 1), 0, true);
    });
    EXPECT_EQ(Count(px, Red), 0);
    EXPECT_GT(Count(px, Green), 0);
    EXPECT_EQ(At(px, 1, 1), Black);
}

TEST_F(D3D9TextTest, AQueuedTextKeepsTheFontThatWasCurrentWhenItWasQueued)
{
    this->Open();
    zFont2* def = this->gfx->GetFont();
    zFontDesc bigDesc;
    bigDesc.SetHeight(30);
    bigDesc.SetTypeFace("DejaVu Sans");
    zFont2* big = this->gfx->NewFont("big", bigDesc);
    this->resources.push_back(big);
    const std::vector<uint32_t> px = this->Frame([&] {
        this->gfx->SetFont(big);
        this->gfx->DrawText(Block, vector4(0, 1, 0, 1), Rect(0, 0, 1, 1), 0, false);
        // The default font is current again before Frame flushes the queue. The text must
        // therefore have remembered the big font, or row 24 would stay black.
        this->gfx->SetFont(def);
    });
    // a 30-pixel line: the block reaches below the default font's 16 pixels
    EXPECT_EQ(At(px, 2, 24), Green);
    EXPECT_TRUE(big->IsLoaded());
}

TEST_F(D3D9TextTest, EveryQueuedBoxLiesUnderEveryQueuedText)
{
    this->Open();
    const std::vector<uint32_t> px = this->Frame([&] {
        this->gfx->DrawText(Block, vector4(0, 1, 0, 1), Rect(0, 0, 1, 1), 0, false);
        // a later text whose box covers the first text
        this->gfx->DrawTextWithBackground("\xe2\x96\x88\xe2\x96\x88\xe2\x96\x88", vector4(0, 0, 1, 1),
                                          vector4(1, 0, 0, 1), Rect(0, 0.75f, 1, 1), zFont2::Left | zFont2::Top,
                                          false);
    });
    // The green block was queued before the red box and must still be on top.
    EXPECT_EQ(At(px, 2, 8), Green);
    // The second rectangle starts at row 0.75 * 48 = 36, so row 40 lies in its line of blue
    // blocks.
    EXPECT_EQ(At(px, 2, 40), 0xff0000ffu);
}

TEST_F(D3D9TextTest, WordBreakWrapsTheTextInsideTheRectangle)
{
    this->Open();
    const char* text = "\xe2\x96\x88 \xe2\x96\x88 \xe2\x96\x88 \xe2\x96\x88 \xe2\x96\x88";
    const std::vector<uint32_t> oneLine = this->Frame([&] {
        this->gfx->DrawText(text, vector4(0, 1, 0, 1), Rect(0, 0, 0.5f, 1), 0, false);
    });
    // The same text and rectangle as before, with WordBreak as the one difference. The rectangle
    // is 32 pixels wide, too narrow for all five blocks, so some move to the line that starts at
    // row 16.
    const std::vector<uint32_t> wrapped = this->Frame([&] {
        this->gfx->DrawText(text, vector4(0, 1, 0, 1), Rect(0, 0, 0.5f, 1), zFont2::WordBreak, false);
    });
    // the second line's first block
    EXPECT_EQ(At(oneLine, 2, 20), Black);
    EXPECT_EQ(At(wrapped, 2, 20), Green);
    // nothing passes the rectangle's right edge
    for (int y = 0; y < Height; y++)
    {
        // Column 33 is just past the rectangle's right edge at 32.
        EXPECT_EQ(At(wrapped, Width / 2 + 1, y), Black) << y;
    }
}

TEST_F(D3D9TextTest, ClosingTheDisplayDropsQueuedTexts)
{
    this->Open();
    // Queued outside a frame, so nothing flushes it before the display closes. The empty frame
    // below calls DrawTextBuffer and would show the block if it were still waiting.
    this->gfx->DrawText(Block, vector4(0, 1, 0, 1), Rect(0, 0, 1, 1), 0, false);
    kerneltest::CaptureOutput([&] {
        this->gfx->CloseDisplay();
        ASSERT_TRUE(this->gfx->OpenDisplay());
    });
    const std::vector<uint32_t> px = this->Frame([] {});
    EXPECT_EQ(Count(px, Green), 0);
}
