#pragma once
//------------------------------------------------------------------------------
//  zGuiToolTip: the tooltip box. The GUI server finds it as the child
//  "Tooltip" of the GUI root and drives it through ShowToolTip: it sizes
//  itself to its text, sits one cursor height below the mouse and fades in
//  over the server's tooltip fade-in time of real time.
//------------------------------------------------------------------------------
#include "gui/zguiwidget.h"
#include "mathlib/vector4.h"

class zGuiToolTip : public zGuiWidget
{
public:
    zGuiToolTip();
    ~zGuiToolTip() override;

    bool Render() override;
    bool OnMouseMoved(const vector2& mousePos) override;
    void OnShow() override;

    void SetText(const char* text);
    const char* GetText() const { return this->text.Get(); }
    void SetColor(const vector4& c) { this->color = c; }
    const vector4& GetColor() const { return this->color; }
    // the name of the font resource the text is measured and drawn with
    void SetFont(const char* fontName);
    const char* GetFont() const { return this->fontName.Get(); }
    const vector2& GetSize() const { return this->size; }

private:
    // size from the text, rectangle below the mouse, kept inside the screen
    void UpdateLayout();

    zString text;
    zString fontName;
    vector4 color;
    bool fadeInPending;
    bool fading;
    double showTime;
    vector4 fadeColor;
    vector2 size;
    bool layoutDirty;
};
