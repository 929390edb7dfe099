/*
 * Checks where LayoutText puts the glyphs of a text in a rectangle and how DecodeText turns bytes
 * into characters. Lay joins the two: it decodes a literal and lays it out with made-up metrics,
 * so each expected coordinate can be worked out by hand and no font is needed. The tests then read
 * glyph positions, line count, height and bounds from the result, or turn the glyphs back into
 * strings with Lines. The last test calls DecodeText alone, with bytes that are and are not valid
 * UTF-8.
 */
#include "platform/gfx/textlayout.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform::gfx;

namespace
{
// Every character 10 pixels wide but the blank (5), lines 20 high, tab stops 32 apart.
TextMetrics FixedMetrics()
{
    TextMetrics m;
    m.lineHeight = 20;
    // Eight of these make the tab stop of 32. The value differs from both advances, so a stop
    // worked out from a glyph's advance would land elsewhere and fail the tab test.
    m.averageCharWidth = 4;
    m.advance = [](char32_t c) { return c == U' ' ? 5 : 10; };
    return m;
}

// Calls DecodeText without a length, so the text ends at the literal's terminating zero.
TextLayout Lay(const char* text, Rect rect, uint32_t format)
{
    return LayoutText(DecodeText(text), FixedMetrics(), rect, format);
}

// the text of each line, from the glyphs' tops
std::vector<std::string> Lines(const TextLayout& layout)
{
    std::vector<std::string> lines;
    int top = 0;
    for (const LaidGlyph& g : layout.glyphs)
    {
        // The test for an empty list comes first because a first glyph at y 0 equals the starting
        // top, and back() on an empty vector is undefined. A line without glyphs leaves no entry
        // here, so tests with blank lines look at numLines instead.
        if (lines.empty() || g.y != top)
        {
            lines.emplace_back();
            top = g.y;
        }
        // The cast keeps one byte, so this suits ASCII texts only.
        lines.back().push_back(char(g.character));
    }
    return lines;
}

// Left, top, right, bottom: 200 wide and 100 high. The corner is off the origin, so a layout that
// forgot to add it would show.
const Rect Box = {100, 50, 300, 150};
}

TEST(TextLayout, FlagsZeroPutTheTextAtTheTopLeftCorner)
{
    TextLayout l = Lay("abc", Box, 0);
    ASSERT_EQ(l.glyphs.size(), 3u);
    EXPECT_EQ(l.glyphs[0].x, 100);
    EXPECT_EQ(l.glyphs[0].y, 50);
    // Two advances of 10 from the left edge: 100 + 20.
    EXPECT_EQ(l.glyphs[2].x, 120);
    EXPECT_EQ(l.numLines, 1);
    EXPECT_EQ(l.height, 20);
}

TEST(TextLayout, AlignmentFlagsPlaceTheLineInTheRectangle)
{
    // "abc" is 30 wide and 20 high, so centring leaves (200 - 30) / 2 = 85 on the left, x 185, and
    // (100 - 20) / 2 = 40 above, y 90. The two "beats" rows set both bits and pin down which one
    // wins.
    struct Row { const char* name; uint32_t format; int x; int y; } rows[] = {
        {"left top", TextLeft | TextTop, 100, 50},
        {"center", TextCenter, 100 + (200 - 30) / 2, 50},
        {"right", TextRight, 300 - 30, 50},
        {"vcenter", TextVCenter, 100, 50 + (100 - 20) / 2},
        {"bottom", TextBottom, 100, 150 - 20},
        {"center beats right", TextCenter | TextRight, 185, 50},
        {"vcenter beats bottom", TextVCenter | TextBottom, 100, 90},
        {"right bottom", TextRight | TextBottom, 270, 130},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        TextLayout l = Lay("abc", Box, r.format);
        ASSERT_EQ(l.glyphs.size(), 3u);
        EXPECT_EQ(l.glyphs[0].x, r.x);
        EXPECT_EQ(l.glyphs[0].y, r.y);
        EXPECT_EQ(l.bounds.left, r.x);
        EXPECT_EQ(l.bounds.right, r.x + 30);
    }
}

TEST(TextLayout, VerticalAlignmentPlacesTheWholeBlockOfLines)
{
    TextLayout l = Lay("ab\ncd", Box, TextBottom);
    ASSERT_EQ(l.glyphs.size(), 4u);
    // The block is two lines, 40 high, so its first line starts at 110 and its last one ends on
    // the rectangle's bottom. Aligning each line alone would put both at 130.
    EXPECT_EQ(l.glyphs[0].y, 150 - 40);
    EXPECT_EQ(l.glyphs[2].y, 150 - 20);
    l = Lay("ab\ncd", Box, TextVCenter);
    // (100 - 40) / 2 = 30 above the block.
    EXPECT_EQ(l.glyphs[0].y, 50 + 30);
}

TEST(TextLayout, LineBreaksAreNewlinesCarriageReturnsAndTheirPair)
{
    // A break ends its line but opens no new one at the end of the text: "ab\n" is one line, while
    // "ab\n\ncd" has an empty line in the middle. "\r\n" counts once, so two pairs give 2 lines
    // and not 4.
    struct Row { const char* text; int lines; } rows[] = {
        {"ab\ncd", 2}, {"ab\r\ncd", 2}, {"ab\rcd", 2}, {"ab\n\ncd", 3}, {"ab\n", 1}, {"\n", 1}, {"", 0},
        {"\r\n\r\n", 2},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.text);
        TextLayout l = Lay(r.text, Box, 0);
        EXPECT_EQ(l.numLines, r.lines);
        EXPECT_EQ(l.height, 20 * r.lines);
        for (const LaidGlyph& g : l.glyphs)
        {
            EXPECT_NE(g.character, U'\n');
            EXPECT_NE(g.character, U'\r');
        }
    }
}

TEST(TextLayout, SingleLineIgnoresBreakCharacters)
{
    TextLayout l = Lay("ab\ncd", Box, TextSingleLine);
    EXPECT_EQ(l.numLines, 1);
    ASSERT_EQ(l.glyphs.size(), 4u);
    // The break takes no width either: "c" follows directly after two characters.
    EXPECT_EQ(l.glyphs[2].x, 120);
    EXPECT_EQ(l.glyphs[2].y, 50);
}

TEST(TextLayout, WordBreakWrapsBetweenWordsAndDropsTheBlanksAtTheBreak)
{
    // "aaa bbb" is 65 pixels; "ccc" would end at 100
    TextLayout l = Lay("aaa bbb  ccc", Rect{0, 0, 75, 100}, TextWordBreak);
    EXPECT_EQ(Lines(l), (std::vector<std::string>{"aaa bbb", "ccc"}));
    // The third "c" of a line starting at 0. A blank carried over from the break would push it to
    // 25 or 30.
    EXPECT_EQ(l.glyphs.back().x, 20);
    EXPECT_EQ(l.glyphs.back().y, 20);
    // 30 + 5 + 30; the blanks dropped at the break don't widen the bounds.
    EXPECT_EQ(l.bounds.right, 65);
}

TEST(TextLayout, WordBreakKeepsAWordWiderThanTheRectangleWhole)
{
    TextLayout l = Lay("b aaaaaaaaaa c", Rect{0, 0, 30, 100}, TextWordBreak);
    EXPECT_EQ(Lines(l), (std::vector<std::string>{"b", "aaaaaaaaaa", "c"}));
    // The bounds follow the text past the rectangle's right edge at 30.
    EXPECT_EQ(l.bounds.right, 100);
}

TEST(TextLayout, WithoutWordBreakALongLineStaysOneLine)
{
    TextLayout l = Lay("aaa bbb ccc", Rect{0, 0, 30, 100}, 0);
    EXPECT_EQ(l.numLines, 1);
    EXPECT_EQ(l.glyphs.back().x, 90);
}

TEST(TextLayout, WordBreakStillBreaksAtNewlinesAndCentresEachLine)
{
    TextLayout l = Lay("ab\nabcd", Rect{0, 0, 100, 100}, TextWordBreak | TextCenter);
    ASSERT_EQ(l.numLines, 2);
    // "ab" is 20 wide and starts at (100 - 20) / 2; "abcd" is 40 wide and starts at 30. Index 2 is
    // the second line's first glyph, since the newline has none.
    EXPECT_EQ(l.glyphs[0].x, 40);
    EXPECT_EQ(l.glyphs[2].x, 30);
}

TEST(TextLayout, ExpandTabsMovesToTheNextStopOfEightAverageWidths)
{
    TextLayout l = Lay("a\tb\tc", Box, TextExpandTabs);
    ASSERT_EQ(l.glyphs.size(), 3u);   // the tabs draw nothing
    // Stops count from the left edge of the rectangle, not from x 0. "a" ends at 10, so "b" goes
    // to 32; "b" ends at 42, so "c" goes to 64.
    EXPECT_EQ(l.glyphs[1].x, 100 + 32);
    EXPECT_EQ(l.glyphs[2].x, 100 + 64);
    // without the flag a tab is an ordinary character
    l = Lay("a\tb", Box, 0);
    ASSERT_EQ(l.glyphs.size(), 3u);
    EXPECT_EQ(l.glyphs[2].x, 120);
}

TEST(TextLayout, CalcRectGivesTheWidestLineAndTheLinesHeightFromTheTopLeft)
{
    // The rectangle is empty, so the size can come only from the text. "abcd e" is the wider line
    // with 40 + 5 + 10 = 55, and TextRight must not move the bounds off the given corner.
    TextLayout l = Lay("ab\nabcd e", Rect{7, 9, 7, 9}, TextCalcRect | TextNoClip | TextRight);
    EXPECT_EQ(l.bounds.left, 7);
    EXPECT_EQ(l.bounds.top, 9);
    EXPECT_EQ(l.bounds.right, 7 + 55);
    EXPECT_EQ(l.bounds.bottom, 9 + 40);
    l = Lay("", Rect{7, 9, 7, 9}, TextCalcRect);
    EXPECT_EQ(l.bounds.right, 7);
    EXPECT_EQ(l.bounds.bottom, 9);
    EXPECT_EQ(l.height, 0);
}

TEST(TextLayout, CalcRectWithWordBreakWrapsAtTheGivenWidth)
{
    // Only the width of the rectangle counts: its height of 0 doesn't stop the second line.
    TextLayout l = Lay("aaa bbb ccc", Rect{0, 0, 75, 0}, TextCalcRect | TextWordBreak);
    EXPECT_EQ(l.numLines, 2);
    EXPECT_EQ(l.bounds.right, 65);
    EXPECT_EQ(l.bounds.bottom, 40);
}

TEST(DecodeText, ReadsUtf8AndFallsBackToWindows1252ByteByByte)
{
    // The last three rows look like UTF-8 but are not valid: a two-byte form of a character that
    // fits in one, a three-byte sequence without its third byte, and an encoded surrogate. Each of
    // their bytes must come out as a character of its own.
    struct Row { const char* name; std::string bytes; std::u32string chars; } rows[] = {
        {"ascii", "Ab 1", U"Ab 1"},
        {"utf-8", "\xc3\xa4\xe2\x82\xac", U"\u00e4\u20ac"},
        {"1252 umlaut", "M\xe4nner", U"M\u00e4nner"},
        {"1252 euro, quotes and dash", "\x80\x93\x94\x96", U"\u20ac\u201c\u201d\u2013"},
        {"overlong form", "\xc0\xaf", U"\u00c0\u00af"},
        {"cut sequence", "a\xe2\x82", U"a\u00e2\u201a"},
        {"surrogate", "\xed\xa0\x80", U"\u00ed\u00a0\u20ac"},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(DecodeText(r.bytes.c_str(), int(r.bytes.size())), r.chars);
    }
    // A given length wins over the terminating zero.
    EXPECT_EQ(DecodeText("abcdef", 3), U"abc");
    EXPECT_EQ(DecodeText(nullptr), U"");
}
