/*
 * Draws the mouse pointer as a label that follows the mouse. Showing it, moving the mouse or
 * changing the brush recomputes its rectangle, and the brush is measured again only after a
 * change.
 */
#include "gui/zguimousecursor.h"

#include "gui/zguiserver.h"
#include "kernel/zmodule.h"

z_implement_class(zguimousecursor, zGuiMouseCursor, "zguilabel", nullptr)

//------------------------------------------------------------------------------
zGuiMouseCursor::zGuiMouseCursor() :
    sizeDirty(true),
    hotSpot(0.0f, 0.0f),
    size(0.3f, 0.4f)
{
}

zGuiMouseCursor::~zGuiMouseCursor()
{
}

void zGuiMouseCursor::SetBrush(const zString& name)
{
    this->SetDefaultBrush(name.Get());
    this->sizeDirty = true;
    this->UpdateRect();
}

void zGuiMouseCursor::UpdateRect()
{
    zGuiServer* gui = zGuiServer::Instance();
    if (this->sizeDirty)
    {
        this->size = gui->ComputeScreenSpaceBrushSize(this->defaultBrush.GetName());
        this->sizeDirty = false;
    }
    // The hot spot is a share of the size. At size 0.04 x 0.06 and hot spot (0.5, 0.5), a mouse at
    // (0.5, 0.5) gives a rectangle from (0.48, 0.47) to (0.52, 0.53).
    const vector2 offset(this->hotSpot.x * this->size.x, this->hotSpot.y * this->size.y);
    const vector2& mouse = gui->GetMousePos();
    this->SetRect(rectangle(vector2(mouse.x - offset.x, mouse.y - offset.y),
                            vector2(mouse.x + this->size.x - offset.x, mouse.y + this->size.y - offset.y)));
}

void zGuiMouseCursor::OnShow()
{
    this->UpdateRect();
    zGuiLabel::OnShow();
}

bool zGuiMouseCursor::OnMouseMoved(const vector2& mousePos)
{
    this->UpdateRect();
    return zGuiLabel::OnMouseMoved(mousePos);
}

bool zGuiMouseCursor::Inside(const vector2&)
{
    // The pointer lies under the mouse all the time, so it must not count as hit itself.
    return false;
}

bool zGuiMouseCursor::Render()
{
    if (!this->shown)
    {
        return false;
    }
    zGuiServer* gui = zGuiServer::Instance();
    // White keeps the current global colour from tinting the pointer; the old colour is put back
    // for whatever draws next.
    const vector4 saved = gui->GetGlobalColor();
    gui->SetGlobalColor(vector4(1.0f, 1.0f, 1.0f, 1.0f));
    zGuiLabel::Render();
    gui->SetGlobalColor(saved);
    return true;
}
