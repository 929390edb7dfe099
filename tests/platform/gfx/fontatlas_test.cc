/*
 * Inserts small glyph bitmaps into a GlyphAtlas and checks where they land, when a new page starts
 * and which area is reported as written. The page size goes to the constructor and is also the row
 * length when the tests index into GetPixels.
 */
#include "platform/gfx/fontatlas.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform::gfx;

namespace
{
std::vector<uint8_t> Filled(int w, int h, uint8_t v)
{
    return std::vector<uint8_t>(size_t(w * h), v);
}

// Right and bottom edges are exclusive, so cells that merely touch don't overlap, and cells on
// different pages never do.
bool Overlap(const GlyphAtlas::Cell& a, const GlyphAtlas::Cell& b)
{
    return a.page == b.page && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}
}

TEST(GlyphAtlas, GlyphsGetSeparateCellsWithTheirPixelsCopied)
{
    GlyphAtlas atlas(64);
    std::vector<GlyphAtlas::Cell> cells;
    for (int i = 0; i < 20; i++)
    {
        const int w = 5 + i % 7;
        const int h = 6 + i % 5;
        // Each glyph gets its own value from 10 to 29, which tells later whose pixels a cell
        // holds.
        auto pixels = Filled(w, h, uint8_t(10 + i));
        GlyphAtlas::Cell c;
        ASSERT_TRUE(atlas.Insert(w, h, pixels.data(), w, c));
        EXPECT_EQ(c.width, w);
        EXPECT_EQ(c.height, h);
        EXPECT_LE(c.x + w, 64);
        EXPECT_LE(c.y + h, 64);
        for (const GlyphAtlas::Cell& other : cells)
        {
            EXPECT_FALSE(Overlap(c, other));
        }
        cells.push_back(c);
    }
    // Read back only after the last insert, so a glyph written over an earlier one would show. The
    // first and last pixel of each cell stand for the whole.
    for (size_t i = 0; i < cells.size(); i++)
    {
        const GlyphAtlas::Cell& c = cells[i];
        const uint8_t* page = atlas.GetPixels(c.page);
        EXPECT_EQ(page[c.y * 64 + c.x], 10 + i);
        EXPECT_EQ(page[(c.y + c.height - 1) * 64 + c.x + c.width - 1], 10 + i);
    }
}

TEST(GlyphAtlas, AFullPageStartsANewOneAndAnOversizedGlyphIsRefused)
{
    GlyphAtlas atlas(32);
    auto pixels = Filled(15, 15, 1);
    GlyphAtlas::Cell c;
    // Two columns and two rows of 15 take 30 of the 32 pixels; the strip left over is too thin for
    // a fifth glyph.
    for (int i = 0; i < 4; i++)
    {
        ASSERT_TRUE(atlas.Insert(15, 15, pixels.data(), 15, c));
        EXPECT_EQ(c.page, 0);
    }
    ASSERT_TRUE(atlas.Insert(15, 15, pixels.data(), 15, c));
    EXPECT_EQ(c.page, 1);
    EXPECT_EQ(atlas.GetNumPages(), 2);
    auto big = Filled(32, 4, 1);
    // A glyph as wide as the page itself is refused, and a new page would not help it.
    EXPECT_FALSE(atlas.Insert(32, 4, big.data(), 32, c));
}

TEST(GlyphAtlas, TheWrittenAreaIsTakenOnceAndComesBackAfterALoss)
{
    GlyphAtlas atlas(64);
    auto pixels = Filled(4, 5, 9);
    GlyphAtlas::Cell a, b;
    atlas.Insert(4, 5, pixels.data(), 4, a);
    atlas.Insert(4, 5, pixels.data(), 4, b);
    int l, t, r, btm;
    ASSERT_TRUE(atlas.TakeDirtyRect(0, l, t, r, btm));
    EXPECT_EQ(l, a.x);
    EXPECT_EQ(t, a.y);
    // One rectangle covers both inserts, from the first cell to the exclusive right edge of the
    // second.
    EXPECT_EQ(r, b.x + 4);
    EXPECT_EQ(btm, 5);
    EXPECT_FALSE(atlas.TakeDirtyRect(0, l, t, r, btm));
    // Asking for a page that doesn't exist gives false as well.
    EXPECT_FALSE(atlas.TakeDirtyRect(3, l, t, r, btm));
    // After a loss the whole page has to be uploaded again, not just the cells in use.
    atlas.MarkAllDirty();
    ASSERT_TRUE(atlas.TakeDirtyRect(0, l, t, r, btm));
    EXPECT_EQ(r, 64);
    EXPECT_EQ(btm, 64);
}
