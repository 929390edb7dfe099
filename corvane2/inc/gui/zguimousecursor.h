#pragma once
//------------------------------------------------------------------------------
//  zGuiMouseCursor: the mouse pointer drawn by the GUI while the graphics
//  server's cursor mode says so. The GUI server finds it as the child
//  "GuiMouseCursor" of the GUI root and draws it last each frame. Its size
//  follows its brush; the hot spot (a fraction of the size) sits on the mouse.
//  It is drawn opaque whatever the GUI's global colour.
//------------------------------------------------------------------------------
#include "gui/zguilabel.h"

class zGuiMouseCursor : public zGuiLabel
{
public:
    zGuiMouseCursor();
    ~zGuiMouseCursor() override;

    bool Render() override;
    bool OnMouseMoved(const vector2& mousePos) override;
    void OnShow() override;
    // never: the cursor takes no clicks and never counts as the GUI under the mouse
    bool Inside(const vector2& mousePos) override;

    // the brush name; the size is taken from it again
    void SetBrush(const zString& name);
    void SetHotSpot(const vector2& h) { this->hotSpot = h; }
    const vector2& GetHotSpot() const { return this->hotSpot; }
    const vector2& GetSize() const { return this->size; }
    // places the cursor at the mouse with the hot spot on the pointer tip
    void UpdateRect();

private:
    bool sizeDirty;
    vector2 hotSpot;
    vector2 size;
};
