/*
 * Checks how Font measures text, places glyph quads and fills its atlas, all with a null device,
 * so nothing is drawn. DrawText with TextCalcRect only measures. For placement the tests run
 * DecodeText, LayoutText and BuildQuads by hand, and it is BuildQuads that puts glyphs into the
 * atlas.
 */
#include "platform/gfx/font.h"

#include <gtest/gtest.h>

using namespace platform::gfx;

namespace
{
Font* MakeFont(int height, int quality = AntialiasedQuality)
{
    FontDesc d;
    d.height = height;
    d.weight = 400;
    d.quality = quality;
    d.faceName = "DejaVu Sans";
    return Font::Create(nullptr, d);
}

// The width expected for one character, taken from the same face the font uses, so the tests hold
// no pixel widths of their own.
int Advance(Font& f, char32_t c)
{
    return f.GetFace().GetAdvance(f.GetFace().GetGlyphIndex(c));
}
}

TEST(Font, CalcRectMeasuresTheTextWithoutDrawingIt)
{
    Font* f = MakeFont(16);
    ASSERT_NE(f, nullptr);
    Rect r;
    // The return value is the height of the text, here one line of 16.
    EXPECT_EQ(f->DrawText(nullptr, "Hello", -1, &r, TextCalcRect | TextNoClip, 0), 16);
    EXPECT_EQ(r.right, Advance(*f, U'H') + Advance(*f, U'e') + 2 * Advance(*f, U'l') + Advance(*f, U'o'));
    EXPECT_EQ(r.bottom, 16);
    // only the given count of bytes
    Rect two;
    f->DrawText(nullptr, "Hello", 2, &two, TextCalcRect, 0);
    EXPECT_EQ(two.right, Advance(*f, U'H') + Advance(*f, U'e'));
    // Measuring needs advances only, so no glyph has been rasterised and the atlas has no page
    // yet.
    EXPECT_EQ(f->GetAtlas().GetNumPages(), 0);
    f->Release();
}

TEST(Font, ABlankAndAFullStopAreEquallyWide)
{
    Font* f = MakeFont(16);
    ASSERT_NE(f, nullptr);
    Rect blank, stop;
    f->DrawText(nullptr, "a b", -1, &blank, TextCalcRect | TextNoClip, 0);
    f->DrawText(nullptr, "a.b", -1, &stop, TextCalcRect | TextNoClip, 0);
    // Both strings share the a and the b, so equal right edges mean equal advances for the middle
    // characters.
    EXPECT_EQ(blank.right, stop.right);
    f->Release();
}

TEST(Font, GlyphPiecesLieInTheRectangleUnlessNoClipIsGiven)
{
    Font* f = MakeFont(20);
    ASSERT_NE(f, nullptr);
    // 30 wide and 12 high: too narrow for six W and too low for a line of 20, so glyphs are cut on
    // the right and at the bottom.
    const Rect rect = {10, 10, 40, 22};
    const TextLayout layout = LayoutText(DecodeText("WWWWWW"), f->GetMetrics(), rect, 0);
    std::vector<GlyphQuad> clipped = f->BuildQuads(layout, rect, 0);
    ASSERT_FALSE(clipped.empty());
    for (const GlyphQuad& q : clipped)
    {
        EXPECT_GE(q.screen.left, rect.left);
        EXPECT_LE(q.screen.right, rect.right);
        EXPECT_GE(q.screen.top, rect.top);
        EXPECT_LE(q.screen.bottom, rect.bottom);
        // the source piece is cut as much as the screen piece
        EXPECT_EQ(q.screen.right - q.screen.left, q.source.right - q.source.left);
        EXPECT_EQ(q.screen.bottom - q.screen.top, q.source.bottom - q.source.top);
    }
    // The same layout again; only the flag differs, and all six glyphs survive whole.
    std::vector<GlyphQuad> whole = f->BuildQuads(layout, rect, TextNoClip);
    EXPECT_EQ(whole.size(), 6u);
    EXPECT_GT(whole.back().screen.right, rect.right);
    EXPECT_GT(whole.back().screen.bottom, rect.bottom);
    f->Release();
}

TEST(Font, GlyphsAreRasterisedIntoTheAtlasOnce)
{
    Font* f = MakeFont(16);
    ASSERT_NE(f, nullptr);
    const Rect rect = {0, 0, 500, 100};
    std::vector<GlyphQuad> a = f->BuildQuads(LayoutText(DecodeText("abab"), f->GetMetrics(), rect, 0), rect, 0);
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].source.left, a[2].source.left);
    EXPECT_EQ(a[0].source.top, a[2].source.top);
    EXPECT_NE(a[0].source.left, a[1].source.left);
    int l, t, r, b;
    // Taking the area clears it, so the check after the next BuildQuads sees new writes only.
    ASSERT_TRUE(f->GetAtlas().TakeDirtyRect(0, l, t, r, b));
    f->BuildQuads(LayoutText(DecodeText("ba"), f->GetMetrics(), rect, 0), rect, 0);
    EXPECT_FALSE(f->GetAtlas().TakeDirtyRect(0, l, t, r, b));
    // a blank takes no cell but moves the next glyph
    std::vector<GlyphQuad> spaced =
        f->BuildQuads(LayoutText(DecodeText("a b"), f->GetMetrics(), rect, 0), rect, 0);
    ASSERT_EQ(spaced.size(), 2u);
    // Both b glyphs follow an a from the same start, so their side bearings cancel out and the
    // blank's advance remains.
    EXPECT_EQ(spaced[1].screen.left - a[1].screen.left, Advance(*f, U' '));
    f->Release();
}
