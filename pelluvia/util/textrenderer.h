#pragma once
//------------------------------------------------------------------------------
//  Util::TextRenderer: one formatted UI text rendered into a texture.
//
//  The renderer owns the font settings of the text and builds four fonts
//  from them (regular, bold, italic, bold italic), shared by name through the
//  engine's resource server, so that every renderer with equal settings uses
//  the same four fonts. A small markup switches those fonts and the colour
//  word by word:
//
//    <b> ... </b>, <i> ... </i>, <color=#rrggbb> ... </color>
//
//  A word takes the font and colour current when it starts, or those of the
//  last opening tag inside it; closing tags affect the following words.
//  Markup is data: a tag that does not fit is reported (message output and a
//  warning log) and drawn as it stands, never trusted.
//
//  The owner sets the properties and renders again whenever IsDirty; a
//  rendering goes into a render target of its own, bound to the owner's
//  shader node as "DiffMap1". Font heights are given for the UI's reference
//  display and scaled to the real display height when the fonts are built.
//
//  Main thread only: fonts and textures belong to the graphics device.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "gfx2/zfont2.h"
#include "gfx2/zfontdesc.h"
#include "gfx2/ztexture2.h"
#include "kernel/zref.h"
#include "mathlib/rectangle.h"
#include "mathlib/vector2.h"
#include "mathlib/vector4.h"
#include "scene/zabstractshadernode.h"
#include "util/zarray.h"
#include "util/zfixedarray.h"
#include "util/zstring.h"

namespace Graphics
{
class TextOffscreenRenderer;
}

namespace Util
{
class TextRenderer : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(TextRenderer);

public:
    enum Alignment
    {
        Left = 0,
        Right = 1,
        Center = 2,
        Bottom = 3,
        Top = 4,
        VCenter = 5,
    };

    // the engine font description's weight codes: Thin 0, Light 1, Normal 2, Bold 3, ExtraBold 4
    typedef zFontDesc::Weight Weight;
    static constexpr Weight ExtraBold = zFontDesc::ExtraBold;

    // indices into the four fonts
    enum FontIndex
    {
        RegularFont = 0,
        BoldFont = 1,
        ItalicFont = 2,
        BoldItalicFont = 3,
        NumFonts = 4,
    };

    typedef zFixedArray<zRef<zFont2>> FontArray;

    // a word (or a run of extra blanks) as laid out
    class TextElement
    {
    public:
        TextElement();
        TextElement(const zString& text, zFont2* font, const vector4& color);

        zString text;
        zRef<zFont2> font;
        float width;
        vector4 color;

        // asserts "w.GetFont()"
        zFont2* GetFont() const;
    };

    class TextLine
    {
    public:
        TextLine();

        zArray<TextElement> elements;
        float width;
    };

    // the markup state while one text is laid out
    class TokenState
    {
    public:
        // no font pushed; the text's colour at the bottom of the colour stack
        explicit TokenState(const vector4& textColor);

        void PushFont(int fontIndex);
        // asserts "index >= 0"
        void PopFont();
        // asserts "this->fontStack.Size() > 0"
        int TopFont() const;
        // the top font, or RegularFont while none is pushed
        int CurrentFont() const;
        bool HasFont() const;

        void PushColor(const vector4& color);
        // asserts "index >= 0"
        void PopColor();
        // asserts "this->colorStack.Size() > 0"
        const vector4& TopColor() const;
        int NumColors() const;
        // the text's own colour (the bottom of the stack)
        const vector4& TextColor() const;

        zArray<int> fontStack;
        zArray<vector4> colorStack;
    };

    // regular, 10 high, "Arial", the text "Text", localized, black with alpha 0, left and
    // vertically centred over the whole screen
    TextRenderer();
    // forgets the offscreen renderer, releases the fonts, the texture and the shader node
    ~TextRenderer() override;

    //--- properties (see the source for which setters mark dirty, release or rebuild) ----
    void SetText(const zString& s);
    const zString& GetText() const;
    void SetTypeFace(const zString& s);
    const zString& GetTypeFace() const;
    void SetFontFile(const zString& s);
    const zString& GetFontFile() const;
    void SetFontHeight(int h);
    int GetFontHeight() const;
    void SetWeight(Weight w);
    // asserts that the name is neither empty nor a single blank
    void SetWeight(const zString& name);
    Weight GetWeight() const;
    void SetItalic(bool b);
    bool GetItalic() const;
    void SetUnderline(bool b);
    bool GetUnderline() const;
    void SetAntiAliased(bool b);
    bool GetAntiAliased() const;
    void SetHAlignment(Alignment a);
    Alignment GetHAlignment() const;
    void SetVAlignment(Alignment a);
    Alignment GetVAlignment() const;
    void SetLocalize(bool b);
    bool GetLocalize() const;
    void SetWordBreak(bool b);
    bool GetWordBreak() const;
    void SetBorder(float left, float right, float top, float bottom);
    // left, right, top, bottom
    const vector4& GetBorder() const;
    // marks dirty also for an unchanged colour
    void SetColor(const vector4& c);
    const vector4& GetColor() const;
    // the colour of an outline drawn round every letter, for a text that must read on any
    // picture behind it; an alpha of 0 (the default) draws none
    void SetOutlineColor(const vector4& c);
    const vector4& GetOutlineColor() const;
    // neither compared nor marked: owners set it right before RenderTexture
    void SetRect(const rectangle& r);
    const rectangle& GetRect() const;
    // asserts "sN != 0"; holds the node with a reference
    void SetShaderNode(zAbstractShaderNode* sN);
    zAbstractShaderNode* GetShaderNode() const;
    bool IsDirty() const;
    void SetDirty(bool b);

    //--- fonts -------------------------------------------------------------------------
    // the four fonts, built first when needed
    const FontArray& GetFonts();
    // the fonts are built (and not released since)
    bool HasFonts() const;
    // drops this renderer's reference to each font
    void ReleaseFonts();
    // builds the fonts again from the settings, when they exist
    void RebuildFonts();
    // the engine font flags of the alignments, with "WordBreak" when word breaking is set
    int GetRenderFlags() const;

    //--- measuring and rendering ---------------------------------------------------------
    // the size of (a part of) the text within the rectangle less the border, in screen units;
    // endPos -1: to the end. The positions count in the text as shown (the translation when
    // localized): (0, 0) for an empty translation or a start at or beyond its end, an end
    // beyond it measures to its end
    vector2 GetTextExtent(bool multiLine, int startPos = 0, int endPos = -1);
    // renders the text into a new render target and binds it to the shader node
    void RenderTexture();
    // renders again when the texture lost its contents with the device
    void RestoreTexture();
    // the texture of the last rendering, or null
    zTexture2* GetTexture() const;

    //--- class operations ----------------------------------------------------------------
    // any other name gives Left
    static Alignment StringToAlignment(const zString& name);
    // any other code gives ""
    static const char* AlignmentToString(int a);
    // asserts that the name is not a single blank; "" and any other name give Normal
    static Weight StringToWeight(const zString& name);
    // asserts "w <= ExtraBold"
    static const char* WeightToString(int w);

    // the lines of text within the width of rect (x1 - x0); fonts holds the four fonts
    static zArray<TextLine> BreakLines(const zString& text, const rectangle& rect, const FontArray& fonts,
                                       int flags, const vector4& color);
    // width and height of the characters startPos .. endPos (endPos -1: to the end), as one
    // row or, with multiLine, as lines
    static vector2 MeasureText(const zString& text, const rectangle& rect, const FontArray& fonts, int flags,
                               const vector4& color, int startPos, int endPos, bool multiLine);
    // width and height of the element's text in its font; (0, 0) for an empty text
    static vector2 GetElementExtent(const TextElement& element);
    // width and height of a text in a font, in screen units
    static vector2 GetFontTextExtent(zFont2* font, const char* text);
    // applies the markup of one word to the word and the state (see the class comment)
    static void ParseTextTokens(TextElement& element, const FontArray& fonts, TokenState& state);

private:
    // the four fonts from the settings, when there are none
    void CreateFonts();
    // stores a different value and marks the renderer dirty; false for an unchanged value
    template<class TYPE> bool Change(TYPE& field, const TYPE& value);

    zString typeFace;
    zString text;
    zString fontFile;
    int fontHeight;
    vector4 color;
    vector4 outlineColor;
    Weight weight;
    Alignment hAlignment;
    Alignment vAlignment;
    rectangle rect;
    vector4 border;   // left, right, top, bottom
    bool localize;
    bool antiAliased;
    bool underline;
    bool italic;
    bool wordBreak;
    bool dirty;
    FontArray refFonts;
    zRef<zTexture2> refTexture;
    zRef<zAbstractShaderNode> shaderNode;
    Ptr<Graphics::TextOffscreenRenderer> offscreenRenderer;
};

//------------------------------------------------------------------------------
inline zFont2* TextRenderer::TextElement::GetFont() const
{
    zFont2* w = this->font.get_unsafe();
    z_assert(w);
    return w;
}

inline const zString& TextRenderer::GetText() const
{
    return this->text;
}

inline const zString& TextRenderer::GetTypeFace() const
{
    return this->typeFace;
}

inline const zString& TextRenderer::GetFontFile() const
{
    return this->fontFile;
}

inline int TextRenderer::GetFontHeight() const
{
    return this->fontHeight;
}

inline TextRenderer::Weight TextRenderer::GetWeight() const
{
    return this->weight;
}

inline bool TextRenderer::GetItalic() const
{
    return this->italic;
}

inline bool TextRenderer::GetUnderline() const
{
    return this->underline;
}

inline bool TextRenderer::GetAntiAliased() const
{
    return this->antiAliased;
}

inline TextRenderer::Alignment TextRenderer::GetHAlignment() const
{
    return this->hAlignment;
}

inline TextRenderer::Alignment TextRenderer::GetVAlignment() const
{
    return this->vAlignment;
}

inline bool TextRenderer::GetLocalize() const
{
    return this->localize;
}

inline bool TextRenderer::GetWordBreak() const
{
    return this->wordBreak;
}

inline const vector4& TextRenderer::GetBorder() const
{
    return this->border;
}

inline const vector4& TextRenderer::GetColor() const
{
    return this->color;
}

inline const vector4& TextRenderer::GetOutlineColor() const
{
    return this->outlineColor;
}

inline void TextRenderer::SetRect(const rectangle& r)
{
    this->rect = r;
}

inline const rectangle& TextRenderer::GetRect() const
{
    return this->rect;
}

inline zAbstractShaderNode* TextRenderer::GetShaderNode() const
{
    return this->shaderNode.get_unsafe();
}

inline bool TextRenderer::IsDirty() const
{
    return this->dirty;
}

inline void TextRenderer::SetDirty(bool b)
{
    this->dirty = b;
}

inline bool TextRenderer::HasFonts() const
{
    return this->refFonts.Size() > 0;
}

inline zTexture2* TextRenderer::GetTexture() const
{
    return this->refTexture.get_unsafe();
}
}
