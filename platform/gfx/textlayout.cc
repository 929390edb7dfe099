/*
 * Turns text bytes into code points and places them as glyphs in a rectangle. LayoutText cuts the
 * text into paragraphs at its breaks and hands each one to a ParagraphBuilder, which appends lines
 * with positions counted from the line's own start. Only when all lines exist are they aligned and
 * moved into the rectangle, because vertical placement needs the line count and horizontal
 * placement the final line widths. DecodeText is independent of the layout; it produces the kind
 * of string LayoutText takes.
 */
#include "platform/gfx/textlayout.h"

namespace platform::gfx
{
namespace
{
bool IsBreak(char32_t c)
{
    return c == U'\n' || c == U'\r';
}

bool IsBlank(char32_t c)
{
    return c == U' ' || c == U'\t';
}

// Character, pen position and advance are kept for blanks too, so that a line can be shortened
// again when its trailing blanks are dropped.
struct LineItem
{
    char32_t character;
    int x;        // from the line's start
    int advance;
};

struct LaidOutLine
{
    std::vector<LineItem> items;
    // Equals the pen position after the last item; Append and AppendWord keep it in step with
    // items.
    int width = 0;
};

// Lays out the characters of one paragraph (no break characters in it) into lines.
class ParagraphBuilder
{
public:
    // Keeps references to the metrics and the line list, so both must outlive the builder. Lines
    // are added to the list, never cleared, which lets one builder serve all paragraphs of a text.
    ParagraphBuilder(const TextMetrics& m, uint32_t format, int maxWidth, std::vector<LaidOutLine>& lines) :
        metrics(m),
        expandTabs(0 != (format & TextExpandTabs)),
        wordBreak(0 != (format & TextWordBreak)),
        maxWidth(maxWidth),
        lines(lines)
    {
    }

    void Build(const char32_t* text, size_t length)
    {
        // A paragraph starts with a line even when it has no characters; that is how an empty line
        // between two breaks gets its height.
        this->lines.emplace_back();
        this->hasWord = false;
        size_t i = 0;
        while (i < length)
        {
            // Splits off the longest run of only blanks or only other characters. "ab  cd" gives
            // "ab", two blanks and "cd".
            size_t j = i;
            bool blank = IsBlank(text[i]);
            while (j < length && IsBlank(text[j]) == blank)
            {
                j++;
            }
            // Blanks are appended without a width test, so they may run past the right edge. They
            // are removed only if a following word wraps; at a paragraph's end they stay and count
            // in the line's width.
            if (blank || !this->wordBreak)
            {
                this->Append(text + i, j - i);
            }
            else
            {
                this->AppendWord(text + i, j - i);
            }
            i = j;
        }
    }

private:
    // the advance of c at pen position x of the line
    int Advance(char32_t c, int x) const
    {
        const int stop = 8 * this->metrics.averageCharWidth;
        if (c == U'\t' && this->expandTabs && stop > 0)
        {
            // With an average width of 5 the stops are 40 apart: a tab at 50 advances 30, to 80,
            // and one exactly at 40 advances the full 40. A stop of 0 is kept out above, since it
            // would divide by zero.
            return stop - (x % stop);
        }
        return this->metrics.advance ? this->metrics.advance(c) : 0;
    }

    void Append(const char32_t* s, size_t n)
    {
        LaidOutLine& line = this->lines.back();
        for (size_t k = 0; k < n; k++)
        {
            const int a = this->Advance(s[k], line.width);
            line.items.push_back({s[k], line.width, a});
            line.width += a;
        }
    }

    // a word with the blanks before it that are still on the line; they go when the word
    // moves to a new line
    void AppendWord(const char32_t* s, size_t n)
    {
        LaidOutLine& line = this->lines.back();
        // Measures the word first without storing it, as the choice of line must be made before
        // its positions are known.
        int x = line.width;
        for (size_t k = 0; k < n; k++)
        {
            x += this->Advance(s[k], x);
        }
        // Needs a word already on the line, so a too wide first word does not leave an empty line
        // before it. With 10 pixels a character and a width of 50, "abc def" would end at 70: the
        // blank goes, the first line shrinks to 30 and "def" starts at 0 on the next.
        if (this->hasWord && x > this->maxWidth)
        {
            while (!line.items.empty() && IsBlank(line.items.back().character))
            {
                line.width = line.items.back().x;
                line.items.pop_back();
            }
            // Adding a line can move the vector's storage and leave the reference above dangling;
            // Append therefore fetches the last line afresh.
            this->lines.emplace_back();
        }
        this->Append(s, n);
        this->hasWord = true;
    }

    const TextMetrics& metrics;
    bool expandTabs;
    bool wordBreak;
    int maxWidth;
    std::vector<LaidOutLine>& lines;
    bool hasWord = false;   // the current line holds a word (a break before the next is allowed)
};
}

//------------------------------------------------------------------------------
TextLayout LayoutText(const std::u32string& text, const TextMetrics& metrics, const Rect& rect,
                      uint32_t format)
{
    std::vector<LaidOutLine> lines;
    ParagraphBuilder builder(metrics, format, rect.right - rect.left, lines);
    if (format & TextSingleLine)
    {
        std::u32string flat;
        for (char32_t c : text)
        {
            if (!IsBreak(c))
            {
                flat.push_back(c);
            }
        }
        // Tests the original text, not the flattened one: a text of breaks alone still gives one
        // empty line, an empty text none.
        if (!text.empty())
        {
            builder.Build(flat.data(), flat.size());
        }
    }
    else
    {
        size_t start = 0;
        while (start < text.size())
        {
            size_t end = start;
            while (end < text.size() && !IsBreak(text[end]))
            {
                end++;
            }
            builder.Build(text.data() + start, end - start);
            // Skips the second half of a "\r\n" pair, which would otherwise count as an extra
            // empty line.
            if (end < text.size() && text[end] == U'\r' && end + 1 < text.size() && text[end + 1] == U'\n')
            {
                end++;
            }
            // A break at the very end adds no line: "a\n" gives one line, "a\n\nb" three.
            start = end + 1;
        }
    }

    TextLayout layout;
    layout.numLines = int(lines.size());
    layout.height = layout.numLines * metrics.lineHeight;
    int widest = 0;
    for (const LaidOutLine& line : lines)
    {
        widest = line.width > widest ? line.width : widest;
    }
    if (format & TextCalcRect)
    {
        // The measured rectangle ignores alignment, while the glyphs below are still placed by the
        // alignment bits.
        layout.bounds = {rect.left, rect.top, rect.left + widest, rect.top + layout.height};
    }

    int y = rect.top;
    if (format & TextVCenter)
    {
        // A block of 40 in a height of 100 starts 30 below the top. A block taller than the
        // rectangle gets a negative offset and starts above it.
        y = rect.top + ((rect.bottom - rect.top) - layout.height) / 2;
    }
    else if (format & TextBottom)
    {
        y = rect.bottom - layout.height;
    }
    // Start values are swapped so that the first line replaces them through the minimum and
    // maximum.
    int boundsLeft = rect.right;
    int boundsRight = rect.left;
    for (size_t l = 0; l < lines.size(); l++)
    {
        const LaidOutLine& line = lines[l];
        int x = rect.left;
        if (format & TextCenter)
        {
            x = rect.left + ((rect.right - rect.left) - line.width) / 2;
        }
        else if (format & TextRight)
        {
            x = rect.right - line.width;
        }
        boundsLeft = x < boundsLeft ? x : boundsLeft;
        boundsRight = x + line.width > boundsRight ? x + line.width : boundsRight;
        const int lineTop = y + int(l) * metrics.lineHeight;
        for (const LineItem& item : line.items)
        {
            if (item.character == U'\t' && (format & TextExpandTabs))
            {
                // The tab's advance is already in the positions of the items after it, so leaving
                // it out moves nothing.
                continue;
            }
            layout.glyphs.push_back({item.character, x + item.x, lineTop, item.advance});
        }
    }
    if (!(format & TextCalcRect))
    {
        if (lines.empty())
        {
            boundsLeft = boundsRight = rect.left;
        }
        layout.bounds = {boundsLeft, y, boundsRight, y + layout.height};
    }
    return layout;
}

//------------------------------------------------------------------------------
namespace
{
// 0x80..0x9f of Windows-1252; the five unassigned bytes stand for themselves
const char16_t Cp1252High[32] = {
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x008d, 0x017d, 0x008f, 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014, 0x02dc, 0x2122,
    0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178,
};

char32_t FromCp1252(unsigned char b)
{
    return (b >= 0x80 && b < 0xa0) ? char32_t(Cp1252High[b - 0x80]) : char32_t(b);
}

// the length of a valid UTF-8 sequence at s (at most n bytes), 0 when there is none
int Utf8Sequence(const unsigned char* s, size_t n, char32_t& out)
{
    // Reads the first byte before looking at n, so the caller must pass at least one byte. Out is
    // written only on success.
    const unsigned char b = s[0];
    int len;
    char32_t c;
    // Lead bytes 0xc0 and 0xc1 could only begin overlong two-byte forms and are refused here,
    // which is why the later check covers just lengths 3 and 4.
    if (b < 0x80)
    {
        out = b;
        return 1;
    }
    else if (b >= 0xc2 && b < 0xe0)
    {
        len = 2;
        c = b & 0x1f;
    }
    else if (b >= 0xe0 && b < 0xf0)
    {
        len = 3;
        c = b & 0x0f;
    }
    else if (b >= 0xf0 && b < 0xf5)
    {
        len = 4;
        c = b & 0x07;
    }
    else
    {
        return 0;
    }
    if (size_t(len) > n)
    {
        return 0;
    }
    for (int k = 1; k < len; k++)
    {
        if ((s[k] & 0xc0) != 0x80)
        {
            return 0;
        }
        // Each continuation byte adds six bits: 0xc3 0xa9 starts as 3 and becomes 3 * 64 + 0x29 =
        // 0xe9.
        c = (c << 6) | (s[k] & 0x3f);
    }
    // overlong forms, surrogates and values past the last code point are no valid UTF-8
    if ((len == 3 && c < 0x800) || (len == 4 && (c < 0x10000 || c > 0x10ffff)) || (c >= 0xd800 && c < 0xe000))
    {
        return 0;
    }
    out = c;
    return len;
}
}

std::u32string DecodeText(const char* text, int count)
{
    std::u32string out;
    if (!text)
    {
        return out;
    }
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    size_t n = 0;
    // A negative count needs a terminating zero. With a given count, zero bytes inside the range
    // are decoded like other characters.
    if (count < 0)
    {
        while (s[n])
        {
            n++;
        }
    }
    else
    {
        n = size_t(count);
    }
    size_t i = 0;
    while (i < n)
    {
        char32_t c;
        const int len = Utf8Sequence(s + i, n - i, c);
        if (len > 0)
        {
            out.push_back(c);
            i += size_t(len);
        }
        else
        {
            // Consumes a single byte, so decoding resumes at the next one: 0xe9 followed by "t"
            // yields U+00E9 and then "t", not one lost sequence.
            out.push_back(FromCp1252(s[i]));
            i++;
        }
    }
    return out;
}
}
