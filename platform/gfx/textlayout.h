#pragma once
//------------------------------------------------------------------------------
//  Text layout: where each character of a text goes in a rectangle, given
//  only the font's metrics. A plain function, so that the rules (alignment,
//  line breaks, word breaking, tab stops, the measured rectangle) are tested
//  without a font file or a device.
//
//  The format bits are those of the text call the engine was written for:
//  Left and Top are the zero values; Center beats Right, VCenter beats
//  Bottom. Vertical alignment places the whole block of lines, single line
//  or not.
//  - Lines break at "\r\n", "\n" and "\r", unless TextSingleLine is given
//    (then the break characters take no room and draw nothing).
//  - TextWordBreak breaks lines between words where the next word would
//    pass the rectangle's right edge; the blanks at a break are dropped. A
//    word wider than the rectangle keeps a line of its own, unbroken.
//  - TextExpandTabs moves a tab to the next stop, every eight average
//    character widths from the line's start; without it a tab is an ordinary
//    character.
//  - TextCalcRect: the result's bounds are the rectangle the text needs,
//    from the given left and top: right = left + the widest line, bottom =
//    top + lines x line height.
//------------------------------------------------------------------------------
#include "platform/gfx/gfxtypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::gfx
{
enum TextFormat : uint32_t
{
    TextTop = 0x0,
    TextLeft = 0x0,
    TextCenter = 0x1,
    TextRight = 0x2,
    TextVCenter = 0x4,
    TextBottom = 0x8,
    TextWordBreak = 0x10,
    TextSingleLine = 0x20,
    TextExpandTabs = 0x40,
    TextNoClip = 0x100,
    TextCalcRect = 0x400,
};

struct TextMetrics
{
    int lineHeight = 0;                       // pixels from one line's top to the next
    int averageCharWidth = 0;                 // tab stops are eight of these apart
    std::function<int(char32_t)> advance;     // pen advance of a character in pixels
};

struct LaidGlyph
{
    char32_t character;
    int x;        // pen position: left of the character's advance box
    int y;        // top of its line
    int advance;
};

struct TextLayout
{
    std::vector<LaidGlyph> glyphs;  // in text order; breaks, expanded tabs and dropped blanks left out
    Rect bounds;                // the block of lines where it was placed
    int numLines = 0;
    // the text's height: numLines x line height
    int height = 0;
};

TextLayout LayoutText(const std::u32string& text, const TextMetrics& metrics, const Rect& rect,
                      uint32_t format);

// Text as the engine keeps it: UTF-8, and where a byte sequence is no valid
// UTF-8, each byte read as Windows-1252 (texts authored on Windows). count
// -1: up to the terminating zero.
std::u32string DecodeText(const char* text, int count = -1);
}
