#pragma once
//------------------------------------------------------------------------------
//  zGuiToolTip: the tooltip box. The GUI server finds it as the child
//  "Tooltip" of the GUI root and drives it through ShowToolTip: it sizes
//  itself to its text, sits one cursor height below the mouse and fades in
//  over the server's tooltip fade-in time of real time (the time server's
//  clock, so a paused game still fades its tooltips in).
//------------------------------------------------------------------------------
#include "gui/zguitextlabel.h"
#include "mathlib/vector4.h"

class zGuiToolTip : public zGuiTextLabel
{
public:
    zGuiToolTip();
    ~zGuiToolTip() override;

    bool Render() override;
    bool OnMouseMoved(const vector2& mousePos) override;
    void OnShow() override;
    void SetText(const char* text) override;
    void SetFont(const char* name) override;

    // the box size from the text and the border, in GUI units
    const vector2& GetSize() const { return this->size; }

private:
    // size from the text, rectangle below the mouse, kept inside the screen
    void UpdateLayout();

    bool fadeInPending;
    bool fading;
    double showTime;
    vector4 fadeColor;
    vector2 size;
    bool layoutDirty;
};
