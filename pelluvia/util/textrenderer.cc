#include "util/textrenderer.h"

#include <cmath>
#include <cstring>

#include "gfx2/zfontdesc.h"
#include "gfx2/zgfxserver2.h"
#include "gfx2/ztexture2.h"
#include "graphics/server.h"
#include "graphics/textoffscreenrenderer.h"
#include "kernel/zlog.h"
#include "locale/zlocaleserver.h"
#include "managers/logmanager.h"
#include "scene/zabstractshadernode.h"
#include "ui/server.h"
#include "util/infolog.h"
#include "util/zguid.h"

FOUNDATION_IMPLEMENT_CLASS(Util::TextRenderer, "Util::TextRenderer", Foundation::RefCounted);

namespace Util
{
namespace
{
const char* const AlignmentNames[] = {"Left", "Right", "Center", "Bottom", "Top", "VCenter"};
const char* const WeightNames[] = {"Thin", "Light", "Normal", "Bold", "ExtraBold"};
constexpr int NumAlignments = 6;
constexpr int NumWeights = 5;

// the reference display the UI is laid out for, when there is no UI server to say otherwise
constexpr int DefaultReferenceHeight = 768;

const char* const ParseSource = "ParseTextTokens";

// the whole pixels between two edges given as shares (0 to 1) of a display length, each edge at
// the pixel edge nearest to it
int PixelsBetween(float lo, float hi, int length)
{
    return int(std::floor(hi * float(length) + 0.5f)) - int(std::floor(lo * float(length) + 0.5f));
}

// A markup fault goes to the log manager while one runs (it belongs to the game state);
// before and after that the engine log keeps it, so that no report is lost.
void PutTokenWarning(const zString& description)
{
    if (Managers::LogManager::HasInstance() && Managers::LogManager::Instance()->IsActive())
    {
        Managers::LogManager::Instance()->PutLogEntry(description, zString(ParseSource), InfoLog::Warning,
                                                      description);
    }
    else
    {
        LogPrintf("%s: %s\n", ParseSource, description.Get());
    }
}

// a tag that is drawn as it stands: shown on the message output (texts are data: never a
// format) and put as a warning log
void ReportInvalidTag(const zString& tag, const char* consequence)
{
    LogMessage("WARNING: Invalid TextToken: %s \n Check your text syntax! \n %s", tag.Get(), consequence);
    zString description("Invalid TextToken: ");
    description.Append(tag);
    PutTokenWarning(description);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// the colour of "#rrggbb" inside a colour tag; false when the six hex digits are not there
bool ParseTagColor(const zString& tag, float alpha, vector4& out)
{
    // the digits must lie inside the tag, before its '>'
    const int end = ('>' == tag[tag.Length() - 1]) ? tag.Length() - 1 : tag.Length();
    const int hash = tag.FindCharIndex('#', 0);
    if (hash < 0 || hash + 7 > end)
    {
        return false;
    }
    float channels[3];
    for (int c = 0; c < 3; c++)
    {
        const int hi = HexDigit(tag[hash + 1 + 2 * c]);
        const int lo = HexDigit(tag[hash + 2 + 2 * c]);
        if (hi < 0 || lo < 0)
        {
            return false;
        }
        channels[c] = float(hi * 16 + lo) / 255.0f;
    }
    out.set(channels[0], channels[1], channels[2], alpha);
    return true;
}

// the engine font description of one of the four fonts and the resource name it is shared by
zFont2* NewSharedFont(const zFontDesc& desc)
{
    zString name;
    const char* file = desc.GetFilename();
    name.Format("%s_%u_%u_%u%u%u", file ? file : desc.GetTypeFace(), unsigned(desc.GetHeight()),
                unsigned(desc.GetWeight()), unsigned(desc.GetItalic()), unsigned(desc.GetUnderline()),
                unsigned(desc.GetAntiAliased()));
    zFont2* font = zGfxServer2::Instance()->NewFont(name.Get(), desc);
    z_assert(font);
    if (!font->IsLoaded() && !font->Load())
    {
        FatalError("zMeshNode: Error loading font '%s'\n", name.Get());
    }
    return font;
}

// closes the line into the result and starts an empty one
void CloseLine(zArray<TextRenderer::TextLine>& lines, TextRenderer::TextLine& line)
{
    lines.Append(line);
    line = TextRenderer::TextLine();
}

// Closes the line because the next element does not fit, and starts an empty one. An element
// wider than the whole rectangle then still starts the line: closing a line that holds
// nothing would only add an empty line in front of it.
void WrapLine(zArray<TextRenderer::TextLine>& lines, TextRenderer::TextLine& line, float spaceWidth)
{
    if (line.elements.IsEmpty())
    {
        line.width = 0.0f;
        return;
    }
    line.width -= spaceWidth;
    CloseLine(lines, line);
}

// appends the element when it fits the line, else closes the line and starts a new one with it
void PlaceElement(zArray<TextRenderer::TextLine>& lines, TextRenderer::TextLine& line,
                  const TextRenderer::TextElement& element, float maxWidth)
{
    if (line.width + element.width > maxWidth)
    {
        WrapLine(lines, line, 0.0f);
    }
    line.elements.Append(element);
    line.width += element.width;
}
}

//------------------------------------------------------------------------------
TextRenderer::TextElement::TextElement() :
    width(0.0f),
    color(0.0f, 0.0f, 0.0f, 0.0f)
{
}

TextRenderer::TextElement::TextElement(const zString& text, zFont2* font, const vector4& color) :
    text(text),
    width(0.0f),
    color(color)
{
    this->font.set(font);
}

TextRenderer::TextLine::TextLine() :
    width(0.0f)
{
}

//------------------------------------------------------------------------------
TextRenderer::TokenState::TokenState(const vector4& textColor)
{
    this->colorStack.Append(textColor);
}

void TextRenderer::TokenState::PushFont(int fontIndex)
{
    this->fontStack.Append(fontIndex);
}

void TextRenderer::TokenState::PopFont()
{
    const int index = this->fontStack.Size() - 1;
    z_assert(index >= 0);
    this->fontStack.Erase(index);
}

int TextRenderer::TokenState::TopFont() const
{
    z_assert(this->fontStack.Size() > 0);
    return this->fontStack.Back();
}

int TextRenderer::TokenState::CurrentFont() const
{
    return this->fontStack.IsEmpty() ? RegularFont : this->fontStack.Back();
}

bool TextRenderer::TokenState::HasFont() const
{
    return !this->fontStack.IsEmpty();
}

void TextRenderer::TokenState::PushColor(const vector4& c)
{
    this->colorStack.Append(c);
}

void TextRenderer::TokenState::PopColor()
{
    const int index = this->colorStack.Size() - 1;
    z_assert(index >= 0);
    this->colorStack.Erase(index);
}

const vector4& TextRenderer::TokenState::TopColor() const
{
    z_assert(this->colorStack.Size() > 0);
    return this->colorStack.Back();
}

int TextRenderer::TokenState::NumColors() const
{
    return this->colorStack.Size();
}

const vector4& TextRenderer::TokenState::TextColor() const
{
    z_assert(this->colorStack.Size() > 0);
    return this->colorStack[0];
}

//------------------------------------------------------------------------------
//  The weight has no value of its own in the settings the UI reads until an
//  owner sets one; Normal is what the engine's font description assumes.
//------------------------------------------------------------------------------
TextRenderer::TextRenderer() :
    typeFace("Arial"),
    text("Text"),
    fontHeight(10),
    color(0.0f, 0.0f, 0.0f, 0.0f),
    outlineColor(0.0f, 0.0f, 0.0f, 0.0f),
    weight(zFontDesc::Normal),
    hAlignment(Left),
    vAlignment(Center),
    rect(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)),
    border(0.0f, 0.0f, 0.0f, 0.0f),
    localize(true),
    antiAliased(false),
    underline(false),
    italic(false),
    wordBreak(false),
    dirty(true)
{
}

TextRenderer::~TextRenderer()
{
    this->offscreenRenderer = 0;
    this->ReleaseFonts();
    if (this->refTexture.isvalid())
    {
        this->refTexture->Release();
        this->refTexture.set(nullptr);
    }
    if (this->shaderNode.isvalid())
    {
        this->shaderNode->Release();
        this->shaderNode.set(nullptr);
    }
}

//------------------------------------------------------------------------------
//  The setters: a different value is stored and marks the renderer dirty; an
//  unchanged one changes nothing. What else a change does to the fonts
//  depends on where the setting counts.
//------------------------------------------------------------------------------
template<class TYPE> bool TextRenderer::Change(TYPE& field, const TYPE& value)
{
    if (field == value)
    {
        return false;
    }
    field = value;
    this->dirty = true;
    return true;
}

void TextRenderer::SetText(const zString& s)
{
    this->Change(this->text, s);
}

// the type face, height and weight are in every font's name: a different value needs other
// fonts, built by the next GetFonts
void TextRenderer::SetTypeFace(const zString& s)
{
    if (this->Change(this->typeFace, s))
    {
        this->ReleaseFonts();
    }
}

void TextRenderer::SetFontHeight(int h)
{
    if (this->Change(this->fontHeight, h))
    {
        this->ReleaseFonts();
    }
}

void TextRenderer::SetWeight(Weight w)
{
    if (this->Change(this->weight, w))
    {
        this->ReleaseFonts();
    }
}

// The weight by name keeps the fonts that exist: it reaches them only when something else
// rebuilds them. Owners set the name before the first rendering, when there are none yet.
void TextRenderer::SetWeight(const zString& name)
{
    z_assert(!name.IsEmpty() && 0 != std::strcmp(name.Get(), " "));
    this->Change(this->weight, StringToWeight(name));
}

// the styles change fonts that are in use at once
void TextRenderer::SetItalic(bool b)
{
    if (this->Change(this->italic, b))
    {
        this->RebuildFonts();
    }
}

void TextRenderer::SetUnderline(bool b)
{
    if (this->Change(this->underline, b))
    {
        this->RebuildFonts();
    }
}

void TextRenderer::SetAntiAliased(bool b)
{
    if (this->Change(this->antiAliased, b))
    {
        this->RebuildFonts();
    }
}

// the fonts in use stay: a font file is read only when fonts are built
void TextRenderer::SetFontFile(const zString& s)
{
    this->Change(this->fontFile, s);
}

void TextRenderer::SetHAlignment(Alignment a)
{
    this->Change(this->hAlignment, a);
}

void TextRenderer::SetVAlignment(Alignment a)
{
    this->Change(this->vAlignment, a);
}

void TextRenderer::SetLocalize(bool b)
{
    this->Change(this->localize, b);
}

void TextRenderer::SetWordBreak(bool b)
{
    this->Change(this->wordBreak, b);
}

void TextRenderer::SetBorder(float left, float right, float top, float bottom)
{
    this->Change(this->border, vector4(left, right, top, bottom));
}

// a colour may be set again to have the owner render again
void TextRenderer::SetColor(const vector4& c)
{
    this->color = c;
    this->dirty = true;
}

void TextRenderer::SetOutlineColor(const vector4& c)
{
    this->Change(this->outlineColor, c);
}

void TextRenderer::SetShaderNode(zAbstractShaderNode* sN)
{
    z_assert(sN != 0);
    sN->AddRef();
    if (this->shaderNode.isvalid())
    {
        this->shaderNode->Release();
    }
    this->shaderNode.set(sN);
}

//------------------------------------------------------------------------------
TextRenderer::Alignment TextRenderer::StringToAlignment(const zString& name)
{
    for (int i = 0; i < NumAlignments; i++)
    {
        if (0 == std::strcmp(name.Get(), AlignmentNames[i]))
        {
            return Alignment(i);
        }
    }
    return Left;
}

const char* TextRenderer::AlignmentToString(int a)
{
    return (a >= 0 && a < NumAlignments) ? AlignmentNames[a] : "";
}

TextRenderer::Weight TextRenderer::StringToWeight(const zString& name)
{
    z_assert(0 != std::strcmp(name.Get(), " "));
    for (int i = 0; i < NumWeights; i++)
    {
        if (0 == std::strcmp(name.Get(), WeightNames[i]))
        {
            return Weight(i);
        }
    }
    return zFontDesc::Normal;
}

const char* TextRenderer::WeightToString(int w)
{
    z_assert(w >= zFontDesc::Thin);
    z_assert(w <= ExtraBold);
    return WeightNames[w];
}

int TextRenderer::GetRenderFlags() const
{
    int flags = zFont2::StringToRenderFlag(zString(AlignmentToString(this->hAlignment))) |
                zFont2::StringToRenderFlag(zString(AlignmentToString(this->vAlignment)));
    if (this->wordBreak)
    {
        flags |= zFont2::WordBreak;
    }
    return flags;
}

//------------------------------------------------------------------------------
const TextRenderer::FontArray& TextRenderer::GetFonts()
{
    this->CreateFonts();
    return this->refFonts;
}

void TextRenderer::ReleaseFonts()
{
    for (int i = 0; i < this->refFonts.Size(); i++)
    {
        if (this->refFonts[i].isvalid())
        {
            this->refFonts[i]->Release();
            this->refFonts[i].set(nullptr);
        }
    }
    this->refFonts.Delete();
}

void TextRenderer::RebuildFonts()
{
    if (this->refFonts.Size() > 0)
    {
        this->ReleaseFonts();
        this->CreateFonts();
    }
}

//------------------------------------------------------------------------------
//  Heights are given for the UI's reference display: a text keeps its size
//  relative to the screen whatever the display height.
//------------------------------------------------------------------------------
void TextRenderer::CreateFonts()
{
    if (this->refFonts.Size() > 0)
    {
        return;
    }
    this->refFonts.SetSize(NumFonts);

    const int referenceHeight = UI::Server::HasInstance() ? UI::Server::Instance()->GetDisplayHeight()
                                                          : DefaultReferenceHeight;
    const float scale = float(Graphics::Server::Instance()->GetDisplayMode().GetHeight()) / float(referenceHeight);
    const int height = int(float(this->fontHeight) * scale);

    zFontDesc desc;
    desc.SetHeight(height);
    desc.SetWeight(this->weight);
    desc.SetItalic(this->italic);
    desc.SetUnderline(this->underline);
    desc.SetAntiAliased(this->antiAliased);
    desc.SetTypeFace(this->typeFace.Get());
    desc.SetFilename(this->fontFile.Get());
    this->refFonts[RegularFont].set(NewSharedFont(desc));

    z_assert(this->refFonts[RegularFont].isvalid());
    const int boldWeight = (this->weight + 1 > ExtraBold) ? int(ExtraBold) : this->weight + 1;
    for (int i = BoldFont; i < NumFonts; i++)
    {
        zFontDesc styleDesc;
        styleDesc.SetHeight(desc.GetHeight());
        styleDesc.SetTypeFace(this->typeFace.Get());
        styleDesc.SetFilename(this->fontFile.Get());
        styleDesc.SetUnderline(this->underline);
        styleDesc.SetAntiAliased(this->antiAliased);
        styleDesc.SetItalic(i != BoldFont);
        styleDesc.SetWeight(zFontDesc::Weight(i == ItalicFont ? int(this->weight) : boldWeight));
        this->refFonts[i].set(NewSharedFont(styleDesc));
    }
}

//------------------------------------------------------------------------------
vector2 TextRenderer::GetFontTextExtent(zFont2* font, const char* text)
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    zFont2* previous = gfx->GetFont();
    gfx->SetFont(font);
    const vector2 extent = gfx->GetTextExtent(text);
    gfx->SetFont(previous);
    return extent;
}

vector2 TextRenderer::GetElementExtent(const TextElement& element)
{
    if (element.text.IsEmpty())
    {
        return vector2(0.0f, 0.0f);
    }
    return GetFontTextExtent(element.GetFont(), element.text.Get());
}

//------------------------------------------------------------------------------
//  Scans one word for tags. A recognised tag is cut out and changes the font
//  stack, the colour stack and the word's own font or colour; any other tag
//  stays in the word, is reported, and is drawn. A closer without its opener
//  and a colour tag without its six hex digits count as such other tags:
//  markup comes with the data and must never stop the program.
//------------------------------------------------------------------------------
void TextRenderer::ParseTextTokens(TextElement& element, const FontArray& fonts, TokenState& state)
{
    zString& t = element.text;
    int i = 0;
    while (i < t.Length())
    {
        if ('<' != t[i])
        {
            i++;
            continue;
        }
        const int closing = t.FindCharIndex('>', i + 1);
        const int last = (closing < 0) ? t.Length() - 1 : closing;
        const zString tag = t.ExtractRange(i, last - i + 1);
        const char* tagText = tag.Get();
        bool recognised = false;
        if (0 == std::strcmp(tagText, "<b>"))
        {
            const int f = (state.HasFont() && ItalicFont == state.TopFont()) ? BoldItalicFont : BoldFont;
            state.PushFont(f);
            element.font = fonts[f];
            recognised = true;
        }
        else if (0 == std::strcmp(tagText, "<i>"))
        {
            const int f = (state.HasFont() && BoldFont == state.TopFont()) ? BoldItalicFont : ItalicFont;
            state.PushFont(f);
            element.font = fonts[f];
            recognised = true;
        }
        else if (0 == std::strcmp(tagText, "</b>") || 0 == std::strcmp(tagText, "</i>"))
        {
            const int style = ('b' == tagText[2]) ? BoldFont : ItalicFont;
            const int top = state.HasFont() ? state.TopFont() : RegularFont;
            if (top == style || top == BoldItalicFont)
            {
                state.PopFont();
                recognised = true;
            }
            else
            {
                ReportInvalidTag(tag, "Text parsing might crash.");
            }
        }
        else if (std::strstr(tagText, "<color="))
        {
            vector4 c;
            if (ParseTagColor(tag, state.TextColor().w, c))
            {
                state.PushColor(c);
                element.color = c;
                recognised = true;
            }
            else
            {
                ReportInvalidTag(tag, "Text parsing might crash.");
            }
        }
        else if (0 == std::strcmp(tagText, "</color>"))
        {
            if (state.NumColors() > 1)
            {
                state.PopColor();
                recognised = true;
            }
            else
            {
                ReportInvalidTag(tag, "Color is set to default color.");
            }
        }
        else
        {
            zString description(tag);
            description.Append("is no valid textToken. \n Token will be ignored.");
            PutTokenWarning(description);
        }

        if (recognised)
        {
            // cut the tag out; scanning goes on at the character that followed it
            zString rest = t.ExtractRange(last + 1, t.Length() - last - 1);
            t.TerminateAtIndex(i);
            t.Append(rest);
        }
        else
        {
            i = last + 1;
        }
    }
}

//------------------------------------------------------------------------------
//  Lays the text out word by word. A blank ends a word; extra blanks (more
//  than one between words, leading or trailing ones) are kept as elements of
//  their own, so that they keep their width. A newline or carriage return,
//  also written literally as "\n" or "\r" (backslash and letter), ends a line.
//------------------------------------------------------------------------------
zArray<TextRenderer::TextLine> TextRenderer::BreakLines(const zString& text, const rectangle& rect,
                                                        const FontArray& fonts, int /*flags*/,
                                                        const vector4& color)
{
    z_assert(4 <= fonts.Size());
    z_assert(!text.IsEmpty());

    const float maxWidth = rect.width();
    TokenState state(color);
    const float spaceWidth = GetFontTextExtent(fonts[RegularFont].get(), " ").x;
    zArray<TextLine> lines;
    TextLine line;
    bool wordOpen = false;
    bool blanksPending = false;
    int segStart = 0;
    const int n = text.Length();

    // an element of text[from, to) in the current font and colour; words get their markup
    auto makeElement = [&](int from, int to, bool parse) {
        TextElement element(text.ExtractRange(from, to - from), fonts[state.CurrentFont()].get(),
                            state.TopColor());
        if (parse)
        {
            ParseTextTokens(element, fonts, state);
        }
        element.width = GetElementExtent(element).x;
        return element;
    };

    int i = 0;
    while (i < n)
    {
        const char c = text[i];
        int breakLength = 0;
        if ('\n' == c || '\r' == c)
        {
            breakLength = 1;
        }
        else if ('\\' == c && i + 1 < n && ('n' == text[i + 1] || 'r' == text[i + 1]))
        {
            breakLength = 2;
        }

        if (' ' == c)
        {
            if (wordOpen)
            {
                const TextElement element = makeElement(segStart, i, true);
                if (element.width > 0.0f)
                {
                    if (line.width + spaceWidth + element.width <= maxWidth)
                    {
                        line.elements.Append(element);
                        line.width += element.width + spaceWidth;
                    }
                    else
                    {
                        WrapLine(lines, line, spaceWidth);
                        line.elements.Append(element);
                        line.width = element.width;
                    }
                }
                segStart = i + 1;
                wordOpen = false;
            }
            else
            {
                blanksPending = true;
            }
            i++;
        }
        else if (breakLength > 0)
        {
            if (segStart < i)
            {
                const TextElement element = makeElement(segStart, i, !blanksPending);
                if (!blanksPending)
                {
                    if (line.width + element.width <= maxWidth)
                    {
                        line.elements.Append(element);
                        line.width += element.width;
                    }
                    else
                    {
                        WrapLine(lines, line, spaceWidth);
                        line.elements.Append(element);
                        line.width = element.width;
                    }
                }
                else
                {
                    PlaceElement(lines, line, element, maxWidth);
                }
                CloseLine(lines, line);
            }
            else if (i + breakLength < n)
            {
                // an empty line keeps its place; a break that ends the text adds none
                line.elements.Append(TextElement(zString(), fonts[state.CurrentFont()].get(), state.TopColor()));
                CloseLine(lines, line);
            }
            i += breakLength;
            segStart = i;
            wordOpen = false;
            blanksPending = false;
        }
        else
        {
            if (!wordOpen && blanksPending)
            {
                PlaceElement(lines, line, makeElement(segStart, i, false), maxWidth);
                segStart = i;
                blanksPending = false;
            }
            wordOpen = true;
            i++;
        }
    }

    if (segStart < n)
    {
        const TextElement element = makeElement(segStart, n, !blanksPending);
        if (element.width > 0.0f)
        {
            PlaceElement(lines, line, element, maxWidth);
        }
    }
    if (line.elements.Size() > 0)
    {
        CloseLine(lines, line);
    }
    return lines;
}

//------------------------------------------------------------------------------
vector2 TextRenderer::MeasureText(const zString& t, const rectangle& rect, const FontArray& fonts, int flags,
                                  const vector4& color, int startPos, int endPos, bool multiLine)
{
    if (-1 == endPos)
    {
        endPos = t.Length();
    }
    z_assert(endPos <= t.Length() && endPos >= startPos);
    z_assert(startPos >= 0 && startPos < t.Length());
    if (multiLine)
    {
        flags |= zFont2::WordBreak;
    }
    const int count = (startPos == endPos) ? 1 : endPos - startPos;
    const zArray<TextLine> lines = BreakLines(t.ExtractRange(startPos, count), rect, fonts, flags, color);

    zFont2* font = fonts[RegularFont].get();
    const float lineHeight = GetFontTextExtent(font, "Qg").y;
    const float spaceWidth = GetFontTextExtent(font, " ").x;
    vector2 extent(0.0f, 0.0f);
    if (multiLine)
    {
        for (int i = 0; i < lines.Size(); i++)
        {
            if (lines[i].width > extent.x)
            {
                extent.x = lines[i].width;
            }
        }
        extent.y = float(lines.Size()) * lineHeight;
    }
    else
    {
        for (int i = 0; i < lines.Size(); i++)
        {
            extent.x += lines[i].width + (i > 0 ? spaceWidth : 0.0f);
        }
        extent.y = lineHeight;
    }
    return extent;
}

vector2 TextRenderer::GetTextExtent(bool multiLine, int startPos, int endPos)
{
    z_assert(startPos >= 0 && endPos >= -1);
    zString t = this->text;
    if (this->localize && zLocaleServer::Instance())
    {
        t = zLocaleServer::Instance()->GetLocaleText(this->text);
    }
    // The positions (a caret) are the caller's, the text the locale's: a translation may be
    // empty or shorter than they reach. As drawing does, an empty one has nothing to measure,
    // and a part beyond the text's end measures the text up to it.
    if (t.IsEmpty() || startPos >= t.Length())
    {
        return vector2(0.0f, 0.0f);
    }
    if (endPos > t.Length())
    {
        endPos = t.Length();
    }
    const rectangle r(vector2(this->rect.lo.x + this->border.x, this->rect.lo.y + this->border.z),
                      vector2(this->rect.hi.x - this->border.y, this->rect.hi.y - this->border.w));
    return MeasureText(t, r, this->GetFonts(), this->GetRenderFlags(), this->color, startPos, endPos, multiLine);
}

//------------------------------------------------------------------------------
//  Every rendering goes into a render target of a new name: the texture
//  shown so far is let go only once the new one is bound, and a target of
//  another size never has to be made over an old one of the same name.
//------------------------------------------------------------------------------
void TextRenderer::RenderTexture()
{
    z_assert(this->shaderNode.isvalid());
    if (!this->offscreenRenderer.isvalid())
    {
        this->offscreenRenderer = Graphics::TextOffscreenRenderer::Create();
        this->offscreenRenderer->SetFormat(zTexture2::A8R8G8B8);
    }
    Graphics::TextOffscreenRenderer* renderer = this->offscreenRenderer;
    zGuid guid;
    guid.Generate();
    renderer->SetRenderTargetName(guid.AsString());
    renderer->SetText(this->text);
    renderer->SetFonts(this->GetFonts());
    renderer->SetLocalize(this->localize);
    renderer->SetColor(this->color);
    renderer->SetOutlineColor(this->outlineColor);
    renderer->SetFlags(this->GetRenderFlags());

    // The texture covers the rectangle's share of the display pixel for pixel: the text shape
    // is drawn with its edges moved to the nearest pixel edges (the "uitext" effect), so the
    // texture has as many texels as whole pixels lie between those, rounded as the effect
    // rounds (upwards from the bottom of the display). The rounded length of the rectangle
    // may be a pixel more or less than that, and the shape then drops or doubles a row.
    const zDisplayMode2& mode = Graphics::Server::Instance()->GetDisplayMode();
    const float relWidth = this->rect.hi.x - this->rect.lo.x;
    const float relHeight = this->rect.hi.y - this->rect.lo.y;
    const int texWidth = PixelsBetween(this->rect.lo.x, this->rect.hi.x, mode.GetWidth());
    const int texHeight = PixelsBetween(1.0f - this->rect.hi.y, 1.0f - this->rect.lo.y, mode.GetHeight());
    z_assert(texWidth > 0 && texHeight > 0);
    renderer->SetWidth(texWidth);
    renderer->SetHeight(texHeight);
    renderer->SetRect(rectangle(vector2(this->border.x, this->border.z),
                                vector2(relWidth - this->border.y, relHeight - this->border.w)));

    renderer->Open();
    renderer->Render();
    if (this->refTexture.isvalid())
    {
        this->refTexture->Release();
        this->refTexture.set(nullptr);
    }
    zTexture2* texture = renderer->GetRenderTargetTexture();
    this->shaderNode->SetTexture(zShaderState::DiffMap1, renderer->GetRenderTargetName().Get());
    texture->AddRef();
    this->refTexture.set(texture);
    renderer->Close();
}

// the owner calls it every frame the text is shown
void TextRenderer::RestoreTexture()
{
    if (this->refTexture.isvalid())
    {
        const int state = this->refTexture->GetState();
        if (zResource::Lost == state || zResource::Empty == state)
        {
            this->dirty = true;
            this->RenderTexture();
        }
    }
}
}
