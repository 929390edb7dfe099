#pragma once
//------------------------------------------------------------------------------
//  Graphics::TextOffscreenRenderer: draws lines of marked-up text into its
//  render target, for the framework UI's text controls (through
//  Util::TextRenderer, which lays the text out and owns the fonts).
//
//  Text needs no render path: the renderer makes its render target the
//  graphics server's target 0 for one frame of its own, clears it to
//  transparent black and draws each word with the engine's text drawing in
//  the word's font and colour, over an outline in one colour when the owner
//  asks for one (a line that must read on any picture). Its BeginRender and EndRender therefore only
//  save and restore the graphics server's camera, view and projection (and
//  mark the target valid); the render path is left alone.
//
//  Rectangles are in screen units (0 to 1 of the display), as the engine's
//  text drawing and measuring use them; the owner sizes the target in display
//  pixels to match. Main thread only.
//------------------------------------------------------------------------------
#include "graphics/offscreenrendererbase.h"
#include "mathlib/rectangle.h"
#include "mathlib/vector4.h"
#include "util/textrenderer.h"
#include "util/zstring.h"

namespace Graphics
{
class TextOffscreenRenderer : public OffscreenRendererBase
{
    FOUNDATION_DECLARE_CLASS(TextOffscreenRenderer);

public:
    // a word (or a line's string) laid out: its font (held by the owner), text and colour, and
    // its box, from its left edge and its row's top, in screen units
    struct PlacedWord
    {
        zFont2* font;
        zString text;
        vector4 color;
        float left;
        float width;
        float top;
        float lineHeight;
    };

    // no text, no flags, the whole screen, not localized, opaque black, no outline; no fonts
    TextOffscreenRenderer();

    // clears the target and draws the text (nothing for an empty text or a single blank);
    // the engine state is as it was afterwards. Asserts that the renderer is open.
    void Render() override;
    // the graphics server's camera, view and projection are saved; the render path is not used
    void BeginRender() override;
    // they go back, and the target is marked valid
    void EndRender() override;

    //--- what to draw, before Render --------------------------------------------------
    void SetText(const zString& s);
    const zString& GetText() const;
    // engine text flags: "Bottom", "Top", "Left", "Right" and "WordBreak" are read
    void SetFlags(int f);
    int GetFlags() const;
    // the area of the text in the target, in screen units
    void SetRect(const rectangle& r);
    const rectangle& GetRect() const;
    // the text is a locale id, translated when drawn
    void SetLocalize(bool b);
    bool GetLocalize() const;
    void SetColor(const vector4& c);
    const vector4& GetColor() const;
    // each word drawn a pixel around (and two towards the lower right) in this colour before
    // the words themselves; an alpha of 0 draws none
    void SetOutlineColor(const vector4& c);
    const vector4& GetOutlineColor() const;
    // the four fonts of Util::TextRenderer (font 0 is the base font); the renderer keeps
    // plain references: the owner holds the fonts
    void SetFonts(const Util::TextRenderer::FontArray& f);
    const Util::TextRenderer::FontArray& GetFonts() const;

private:
    // the laid-out lines of the text drawn into the current target
    void DrawText(const zString& t);
    // the outline of every word, then the words
    void DrawWords(const zArray<PlacedWord>& words);

    zString text;
    int flags;
    rectangle rect;
    bool localize;
    vector4 color;
    vector4 outlineColor;
    Util::TextRenderer::FontArray fonts;
};

//------------------------------------------------------------------------------
inline void TextOffscreenRenderer::SetText(const zString& s)
{
    this->text = s;
}

inline const zString& TextOffscreenRenderer::GetText() const
{
    return this->text;
}

inline void TextOffscreenRenderer::SetFlags(int f)
{
    this->flags = f;
}

inline int TextOffscreenRenderer::GetFlags() const
{
    return this->flags;
}

inline void TextOffscreenRenderer::SetRect(const rectangle& r)
{
    this->rect = r;
}

inline const rectangle& TextOffscreenRenderer::GetRect() const
{
    return this->rect;
}

inline void TextOffscreenRenderer::SetLocalize(bool b)
{
    this->localize = b;
}

inline bool TextOffscreenRenderer::GetLocalize() const
{
    return this->localize;
}

inline void TextOffscreenRenderer::SetColor(const vector4& c)
{
    this->color = c;
}

inline const vector4& TextOffscreenRenderer::GetColor() const
{
    return this->color;
}

inline void TextOffscreenRenderer::SetOutlineColor(const vector4& c)
{
    this->outlineColor = c;
}

inline const vector4& TextOffscreenRenderer::GetOutlineColor() const
{
    return this->outlineColor;
}

inline void TextOffscreenRenderer::SetFonts(const Util::TextRenderer::FontArray& f)
{
    this->fonts = f;
}

inline const Util::TextRenderer::FontArray& TextOffscreenRenderer::GetFonts() const
{
    return this->fonts;
}
}
