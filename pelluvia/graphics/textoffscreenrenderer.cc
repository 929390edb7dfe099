#include "graphics/textoffscreenrenderer.h"

#include <cstring>

#include "gfx2/zfont2.h"
#include "gfx2/zgfxserver2.h"
#include "kernel/zassert.h"
#include "locale/zlocaleserver.h"

FOUNDATION_IMPLEMENT_CLASS(Graphics::TextOffscreenRenderer, "Graphics::TextOffscreenRenderer",
                           Graphics::OffscreenRendererBase);

namespace Graphics
{
namespace
{
// every word is centred in a box as large as its measured size and never cut
constexpr unsigned int ElementFlags = zFont2::Center | zFont2::VCenter | zFont2::NoClip;

// the pixel offsets of the outline's copies of a word, about its place: the eight neighbours,
// then three more towards the lower right, which read as a shadow
const int OutlineOffsets[][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1},
                                 {1, 1},   {2, 1},  {1, 2},  {2, 2}};

// one word (or one line's string) in its font and colour, in the box from its left edge and
// the row's top, moved by the offset (screen units); the graphics server's font is the
// caller's to restore
void DrawElement(const TextOffscreenRenderer::PlacedWord& word, const vector4& color, const vector2& offset)
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    gfx->SetFont(word.font);
    const vector2 topLeft(word.left + offset.x, word.top + offset.y);
    gfx->DrawText(word.text.Get(), color,
                  rectangle(topLeft, vector2(topLeft.x + word.width, topLeft.y + word.lineHeight)), ElementFlags,
                  true);
}

// A run of extra blanks is its own element and already as wide as the blanks it stands for;
// a word is followed by the blank that ended it.
bool IsBlankRun(const Util::TextRenderer::TextElement& element)
{
    const zString& t = element.text;
    if (t.IsEmpty())
    {
        return false;
    }
    for (int i = 0; i < t.Length(); i++)
    {
        if (' ' != t[i])
        {
            return false;
        }
    }
    return true;
}
}

//------------------------------------------------------------------------------
TextOffscreenRenderer::TextOffscreenRenderer() :
    flags(0),
    rect(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)),
    localize(false),
    color(0.0f, 0.0f, 0.0f, 1.0f),
    outlineColor(0.0f, 0.0f, 0.0f, 0.0f)
{
}

//------------------------------------------------------------------------------
void TextOffscreenRenderer::BeginRender()
{
    this->SaveGraphicsState();
}

void TextOffscreenRenderer::EndRender()
{
    this->RestoreGraphicsState();
}

//------------------------------------------------------------------------------
//  A frame of its own into the render target: the target starts transparent,
//  so that only the glyphs cover what the texture is drawn over.
//------------------------------------------------------------------------------
void TextOffscreenRenderer::Render()
{
    z_assert(this->IsOpen());
    this->BeginRender();
    zString t = this->text;
    if (this->localize && zLocaleServer::Instance())
    {
        t = zLocaleServer::Instance()->GetLocaleText(this->text);
    }
    zGfxServer2* gfx = zGfxServer2::Instance();
    gfx->SetRenderTarget(0, this->renderTarget.get());
    if (gfx->BeginFrame())
    {
        if (gfx->BeginScene())
        {
            gfx->Clear(zGfxServer2::ColorBuffer | zGfxServer2::DepthBuffer | zGfxServer2::StencilBuffer, 0.0f, 0.0f,
                       0.0f, 0.0f, 1.0f, 0);
            if (!t.IsEmpty() && 0 != std::strcmp(t.Get(), " "))
            {
                this->DrawText(t);
            }
            gfx->EndScene();
        }
        gfx->EndFrame();
    }
    gfx->SetRenderTarget(0, nullptr);
    this->EndRender();
}

//------------------------------------------------------------------------------
//  Places the laid-out lines in the rectangle by the flags. With word
//  breaking the lines stand below each other; without it they follow each
//  other on one row.
//------------------------------------------------------------------------------
void TextOffscreenRenderer::DrawText(const zString& t)
{
    typedef Util::TextRenderer::TextLine TextLine;
    typedef Util::TextRenderer::TextElement TextElement;

    const zArray<TextLine> lines = Util::TextRenderer::BreakLines(t, this->rect, this->fonts, this->flags, this->color);
    // a text of line breaks only has no line to draw
    if (lines.IsEmpty())
    {
        return;
    }
    zArray<PlacedWord> words;
    zFont2* baseFont = this->fonts[Util::TextRenderer::RegularFont].get();
    const float lineHeight = Util::TextRenderer::GetFontTextExtent(baseFont, "Qg").y;
    const float spaceWidth = Util::TextRenderer::GetFontTextExtent(baseFont, " ").x;
    const int numLines = lines.Size();

    const bool left = 0 != (this->flags & zFont2::Left);
    const bool right = 0 != (this->flags & zFont2::Right);
    const bool bottom = 0 != (this->flags & zFont2::Bottom);
    const bool top = 0 != (this->flags & zFont2::Top);
    const float anchorX = left ? this->rect.lo.x : (right ? this->rect.hi.x : this->rect.midpoint().x);
    float y = bottom ? this->rect.hi.y - lineHeight : (top ? this->rect.lo.y : this->rect.midpoint().y);

    if (this->flags & zFont2::WordBreak)
    {
        if (bottom)
        {
            y -= float(numLines - 1) * lineHeight;
        }
        else if (!top)
        {
            y -= 0.5f * float(numLines) * lineHeight;
        }
        for (int l = 0; l < numLines; l++)
        {
            const TextLine& line = lines[l];
            const float rowTop = y + float(l) * lineHeight;
            if (right)
            {
                float x = anchorX;
                for (int e = line.elements.Size() - 1; e >= 0; e--)
                {
                    const TextElement& element = line.elements[e];
                    x -= element.width;
                    words.Append({element.GetFont(), element.text, element.color, x, element.width, rowTop,
                                  lineHeight});
                    x -= IsBlankRun(element) ? 0.0f : spaceWidth;
                }
            }
            else
            {
                zString lineText;
                for (int e = 0; e < line.elements.Size(); e++)
                {
                    lineText.Append(line.elements[e].text);
                    lineText.Append(" ");
                }
                const float width = Util::TextRenderer::GetFontTextExtent(baseFont, lineText.Get()).x;
                const float x = left ? anchorX : anchorX - 0.5f * line.width;
                words.Append({baseFont, lineText, this->color, x, width, rowTop, lineHeight});
            }
        }
    }
    else
    {
        if (!bottom && !top)
        {
            y -= 0.5f * lineHeight;
        }
        if (right)
        {
            float x = anchorX;
            for (int l = numLines - 1; l >= 0; l--)
            {
                const TextLine& line = lines[l];
                for (int e = line.elements.Size() - 1; e >= 0; e--)
                {
                    const TextElement& element = line.elements[e];
                    x -= element.width;
                    words.Append({element.GetFont(), element.text, element.color, x, element.width, y, lineHeight});
                    if (!IsBlankRun(element))
                    {
                        x -= Util::TextRenderer::GetFontTextExtent(element.GetFont(), " ").x;
                    }
                }
            }
        }
        else
        {
            float x = anchorX;
            if (!left)
            {
                float total = 0.0f;
                for (int l = 0; l < numLines; l++)
                {
                    total += lines[l].width + (l > 0 ? spaceWidth : 0.0f);
                }
                x -= 0.5f * total;
            }
            for (int l = 0; l < numLines; l++)
            {
                const TextLine& line = lines[l];
                for (int e = 0; e < line.elements.Size(); e++)
                {
                    const TextElement& element = line.elements[e];
                    words.Append({element.GetFont(), element.text, element.color, x, element.width, y, lineHeight});
                    x += element.width + (IsBlankRun(element) ? 0.0f : spaceWidth);
                }
            }
        }
    }
    this->DrawWords(words);
}

//------------------------------------------------------------------------------
//  The outline goes under every word before any word is drawn, so that no
//  copy of the outline covers a neighbouring word's letters.
//------------------------------------------------------------------------------
void TextOffscreenRenderer::DrawWords(const zArray<PlacedWord>& words)
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    zFont2* previousFont = gfx->GetFont();
    if (this->outlineColor.w > 0.0f)
    {
        const zDisplayMode2& mode = gfx->GetDisplayMode();
        const vector2 pixel(1.0f / float(mode.GetWidth()), 1.0f / float(mode.GetHeight()));
        for (const auto& offset : OutlineOffsets)
        {
            for (int i = 0; i < words.Size(); i++)
            {
                DrawElement(words[i], this->outlineColor,
                            vector2(float(offset[0]) * pixel.x, float(offset[1]) * pixel.y));
            }
        }
    }
    for (int i = 0; i < words.Size(); i++)
    {
        DrawElement(words[i], words[i].color, vector2(0.0f, 0.0f));
    }
    gfx->SetFont(previousFont);
}
}
