#pragma once
//------------------------------------------------------------------------------
//  zGuiTextLabel: a label with a line or block of text drawn over its brush
//  in a named font: alignment, clipping, vertical centring, word breaking, a
//  border inside the rectangle, a colour, a blink colour and an offset for
//  drawing pressed. The base of every widget of the GUI that shows text.
//
//  The font is looked up by name the first time it is needed and kept from
//  then on: a later SetFont changes the name GetFont returns, not the font
//  the label draws with. An unknown font name stops the program.
//
//  The text is drawn as the graphics server draws it: bytes that do not form
//  UTF-8 stand for the 8-bit characters the locale tables hold.
//------------------------------------------------------------------------------
#include "gfx2/zfont2.h"
#include "gui/zguilabel.h"
#include "kernel/zassert.h"
#include "kernel/zref.h"
#include "mathlib/vector4.h"
#include "util/zstring.h"

class zGuiTextLabel : public zGuiLabel
{
public:
    enum Alignment
    {
        Left = 0,
        Center = 1,
        Right = 2,
    };

    zGuiTextLabel();
    ~zGuiTextLabel() override;

    bool Render() override;

    //--- virtual operations, in this order ------------------------------------------------
    // a null text is an error; the empty text draws nothing
    virtual void SetText(const char* text);
    // never null
    virtual const char* GetText();
    // the font name only; the font itself is resolved when first needed
    virtual void SetFont(const char* name);
    virtual void SetColor(const vector4& c);
    // draws the text into the rectangle less the border, shifted while pressed
    virtual void RenderText(bool pressed);

    //--- text layout ------------------------------------------------------------------------
    void SetAlignment(int a) { this->align = a; }
    int GetAlignment() const { return this->align; }
    void SetBorder(const vector2& b) { this->border = b; }
    const vector2& GetBorder() const { return this->border; }
    void SetClipping(bool b) { this->clipping = b; }
    bool GetClipping() const { return this->clipping; }
    void SetVCenter(bool b) { this->vCenter = b; }
    void SetWordBreak(bool b) { this->wordBreak = b; }
    const vector4& GetColor() const { return this->color; }
    void SetBlinkColor(const vector4& c) { this->blinkColor = c; }
    const vector4& GetBlinkColor() const { return this->blinkColor; }
    void SetPressedOffset(const vector2& o) { this->pressedOffset = o; }
    const vector2& GetPressedOffset() const { return this->pressedOffset; }
    const char* GetFont() const { return this->fontName.Get(); }
    // width and height of the text in the label's font, in GUI units, without the border
    vector2 GetTextExtent();
    // looks the font up unless it was found before; an unknown name is fatal
    void ValidateFont();
    // the font render flags the label's settings give
    unsigned int GetRenderFlags() const;

protected:
    zString fontName;
    zRef<zFont2> refFont;
    zString text;
    vector4 color;
    vector4 blinkColor;
    vector2 pressedOffset;
    int align;
    vector2 border;
    bool clipping;
    bool wordBreak;
    bool vCenter;
};

//------------------------------------------------------------------------------
inline void zGuiTextLabel::SetFont(const char* name)
{
    z_assert(name);
    this->fontName = name;
}

inline void zGuiTextLabel::SetColor(const vector4& c)
{
    this->color = c;
}
