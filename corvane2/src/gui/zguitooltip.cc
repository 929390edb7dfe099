#include "gui/zguitooltip.h"

#include "gfx2/zfont2.h"
#include "gfx2/zgfxserver2.h"
#include "gui/zguimousecursor.h"
#include "gui/zguiserver.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "kernel/ztimeserver.h"
#include "resource/zresourceserver.h"

z_implement_class(zguitooltip, zGuiToolTip, "zguiwidget", nullptr)

namespace
{
// the height of the system cursor the box keeps clear of, in pixels
constexpr float CursorPixelHeight = 32.0f;
}

//------------------------------------------------------------------------------
zGuiToolTip::zGuiToolTip() :
    fontName("GuiSmall"),
    color(0.0f, 0.0f, 0.0f, 1.0f),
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

void zGuiToolTip::SetText(const char* t)
{
    z_assert2(t, "text");
    this->text = t;
    this->layoutDirty = true;
    this->UpdateLayout();
}

void zGuiToolTip::SetFont(const char* f)
{
    z_assert(f);
    this->fontName = f;
    this->layoutDirty = true;
    this->UpdateLayout();
}

//------------------------------------------------------------------------------
void zGuiToolTip::UpdateLayout()
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    zGuiServer* gui = zGuiServer::Instance();
    if (this->layoutDirty)
    {
        zFont2* font = static_cast<zFont2*>(
            zResourceServer::Instance()->FindResource(this->fontName.Get(), zResource::Font));
        if (!font)
        {
            LogPrintf("zGuiToolTip: the GUI fonts are made by zGuiServer::Open, '%s' is not among them\n",
                      this->fontName.Get());
            FatalError("zGuiTextLabel %s: Unknown font '%s'!", this->GetName(), this->fontName.Get());
        }
        gfx->SetFont(font);
        this->size = gfx->GetTextExtent(this->text.Get());
        this->size.x += 0.0025f;
        this->layoutDirty = false;
    }
    const float displayHeight = float(gfx->GetDisplayMode().GetHeight());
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
    zGuiServer::ClampRectToScreen(r);
    this->SetRect(r);
}

void zGuiToolTip::OnShow()
{
    this->UpdateLayout();
    this->fadeInPending = true;
    this->fading = true;
    zGuiWidget::OnShow();
}

bool zGuiToolTip::OnMouseMoved(const vector2& mousePos)
{
    this->UpdateLayout();
    return zGuiWidget::OnMouseMoved(mousePos);
}

bool zGuiToolTip::Render()
{
    if (!this->shown)
    {
        return false;
    }
    zGuiServer* gui = zGuiServer::Instance();
    const double now = zTimeServer::Instance()->GetTime();
    const double f = gui->GetToolTipFadeInTime();
    this->fadeColor.set(1.0f, 1.0f, 1.0f, 1.0f);
    if (this->fadeInPending && f > 0.0)
    {
        this->fadeColor.w = 0.0f;
    }
    else if (this->fading)
    {
        if (f > 0.01 && this->showTime + f > now)
        {
            const double t = (now - this->showTime) / f;
            this->fadeColor.w = float(t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t));
        }
        else
        {
            this->fading = false;
        }
    }
    const vector4 saved = gui->GetGlobalColor();
    gui->SetGlobalColor(this->fadeColor);
    if (this->fadeInPending)
    {
        this->showTime = now;
        this->fadeInPending = false;
    }
    const rectangle screenRect = this->GetScreenSpaceRect();
    gui->DrawBrush(screenRect, this->defaultBrush);
    if (!this->text.IsEmpty())
    {
        zFont2* font = static_cast<zFont2*>(
            zResourceServer::Instance()->FindResource(this->fontName.Get(), zResource::Font));
        if (font)
        {
            zGfxServer2::Instance()->SetFont(font);
            gui->DrawText(this->text.Get(), this->color, screenRect, zFont2::Left | zFont2::VCenter);
        }
    }
    zGuiWidget::Render();
    gui->SetGlobalColor(saved);
    return true;
}
