/*
 * Shows a text label as a box just below the mouse pointer and fades it in. Changes of text or
 * font, showing, and mouse moves go through UpdateLayout, which measures the box when it is dirty
 * but places it on every call. OnShow arms the fade, the first Render after it records the start
 * time, and later frames raise the alpha through the GUI server's global color.
 */
#include "gui/zguitooltip.h"

#include "gfx2/zgfxserver2.h"
#include "gui/zguimousecursor.h"
#include "gui/zguiserver.h"
#include "kernel/zmodule.h"
#include "kernel/ztimeserver.h"

z_implement_class(zguitooltip, zGuiToolTip, "zguitextlabel", nullptr)

namespace
{
// the height of the system cursor the box keeps clear of, in pixels
constexpr float CursorPixelHeight = 32.0f;
// the box is a little wider than its text and border, so the last letter never touches it
constexpr float ExtraWidth = 0.0025f;
}

//------------------------------------------------------------------------------
zGuiToolTip::zGuiToolTip() :
    fadeInPending(false),
    fading(false),
    showTime(0.0),
    fadeColor(1.0f, 1.0f, 1.0f, 1.0f),
    size(0.0f, 0.0f),
    layoutDirty(true)
{
}

zGuiToolTip::~zGuiToolTip()
{
}

void zGuiToolTip::SetText(const char* text)
{
    zGuiTextLabel::SetText(text);
    this->layoutDirty = true;
    this->UpdateLayout();
}

void zGuiToolTip::SetFont(const char* name)
{
    zGuiTextLabel::SetFont(name);
    this->layoutDirty = true;
    this->UpdateLayout();
}

//------------------------------------------------------------------------------
void zGuiToolTip::UpdateLayout()
{
    this->ValidateFont();
    zGfxServer2* gfx = zGfxServer2::Instance();
    zGuiServer* gui = zGuiServer::Instance();
    // Without a valid font the dirty flag stays set, so a later call tries the measurement again.
    if (this->layoutDirty && this->refFont.isvalid())
    {
        // an empty text still measures one line high: the box stays a small brush box
        gfx->SetFont(this->refFont.get());
        this->size = gfx->GetTextExtent(this->GetText()) + this->border * 2.0f;
        this->size.x += ExtraWidth;
        this->layoutDirty = false;
    }
    const float displayHeight = float(gfx->GetDisplayMode().GetHeight());
    // Turns pixels into a fraction of the screen height: 32 / 768 gives about 0.042. A display
    // height of zero gives no offset instead of a division by zero.
    float cursorHeight = displayHeight > 0.0f ? CursorPixelHeight / displayHeight : 0.0f;
    if (zGfxServer2::Gui == gfx->GetCursorVisibility())
    {
        if (zGuiMouseCursor* cursor = gui->ShowMouseCursor())
        {
            cursorHeight = cursor->GetSize().y;
        }
    }
    const vector2& mouse = gui->GetMousePos();
    rectangle r(vector2(mouse.x, mouse.y + cursorHeight),
                vector2(mouse.x + this->size.x, mouse.y + cursorHeight + this->size.y));
    // Clamping comes after placement, because a pointer near an edge would otherwise push part of
    // the box off the screen.
    zGuiServer::ClampRectToScreen(r);
    this->SetRect(r);
}

void zGuiToolTip::OnShow()
{
    this->UpdateLayout();
    this->fadeInPending = true;
    this->fading = true;
    zGuiTextLabel::OnShow();
}

bool zGuiToolTip::OnMouseMoved(const vector2& mousePos)
{
    this->UpdateLayout();
    return zGuiTextLabel::OnMouseMoved(mousePos);
}

bool zGuiToolTip::Render()
{
    if (!this->shown)
    {
        return false;
    }
    zGuiServer* gui = zGuiServer::Instance();
    // Both the start and the progress of the fade use the time server, not the GUI time, like the
    // hover timer in zGuiWidget::OnFrame.
    const double now = zTimeServer::Instance()->GetTime();
    const double f = gui->GetToolTipFadeInTime();
    this->fadeColor.set(1.0f, 1.0f, 1.0f, 1.0f);
    // With a fade time of zero this branch is skipped, and the next one ends the fade at once with
    // full alpha.
    if (this->fadeInPending && f > 0.0)
    {
        // the first frame after showing is fully transparent; the fade starts from it
        this->fadeColor.w = 0.0f;
    }
    else if (this->fading)
    {
        if (f > 0.01 && this->showTime + f > now)
        {
            // With a fade time of 0.5, a start at 10.0 and now at 10.2, the alpha is 0.4.
            const double t = (now - this->showTime) / f;
            this->fadeColor.w = float(t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t));
        }
        else
        {
            this->fading = false;
        }
    }
    // The global color is shared GUI state, so it is put back after drawing; otherwise whatever is
    // drawn next would fade too.
    const vector4 saved = gui->GetGlobalColor();
    gui->SetGlobalColor(this->fadeColor);
    if (this->fadeInPending)
    {
        // Timed from the first drawn frame rather than from OnShow, so a delay between the two
        // does not use up the fade.
        this->showTime = now;
        this->fadeInPending = false;
    }
    zGuiTextLabel::Render();
    gui->SetGlobalColor(saved);
    return true;
}
