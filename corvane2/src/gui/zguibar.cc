/*
 * Draws a bar in two layers: the background brush over the whole rectangle, then the fill brush
 * cut to the fill state from one of four sides. The fill state is a fraction from 0 to 1, rounded
 * down to whole segments when the bar is segmented.
 */
#include "gui/zguibar.h"

#include "gui/zguiresource.h"
#include "gui/zguiserver.h"
#include "kernel/zassert.h"
#include "kernel/zmodule.h"

z_implement_class(zguibar, zGuiBar, "zguiwidget", nullptr)

namespace
{
// the brush's texture, which a bar's image must have
zTexture2* BrushTexture(zGuiResource* res)
{
    // A resource that is not yet valid is loaded on first use, and the assert below covers a null
    // resource too.
    if (res && !res->IsValid())
    {
        res->Load();
    }
    zTexture2* texture = res ? res->GetTexture() : nullptr;
    z_assert(texture != 0);
    return texture;
}
}

zGuiBar::zGuiBar() :
    fillSide(FromLeft),
    fillState(0.0f),
    numSegments(0)
{
}

zGuiBar::~zGuiBar()
{
}

float zGuiBar::GetSegmentedFillState(float v) const
{
    z_assert((v >= 0.0f) && (v <= 1.0f));
    z_assert(this->IsFillStateSegmented());
    const float step = 1.0f / float(this->numSegments);
    // The cast drops the fraction, so only full segments show: with 4 segments, 0.55 / 0.25 is
    // 2.2, which gives 2 segments, or 0.5.
    return step * float(int(v / step));
}

// Both rectangles are cut by the same fraction, so the image is cropped and not squeezed. From the
// right with f at 0.25, a screen span of 0.2 to 0.6 keeps 0.5 to 0.6.
void zGuiBar::CutFill(int side, float f, rectangle& s, rectangle& u)
{
    // The uv rectangle's top (lo.y) is drawn at the screen rectangle's bottom edge, so a fill
    // from the top keeps the uv rectangle's bottom part and one from the bottom its top part.
    switch (side)
    {
        case FromRight:
            s.lo.x = s.hi.x - f * (s.hi.x - s.lo.x);
            u.lo.x = u.hi.x - f * (u.hi.x - u.lo.x);
            break;
        case FromTop:
            s.hi.y = s.lo.y + f * (s.hi.y - s.lo.y);
            u.lo.y = u.hi.y - f * (u.hi.y - u.lo.y);
            break;
        case FromBottom:
            s.lo.y = s.hi.y - f * (s.hi.y - s.lo.y);
            u.hi.y = u.lo.y + f * (u.hi.y - u.lo.y);
            break;
        // FromLeft, and any value without a case of its own
        default:
            s.hi.x = s.lo.x + f * (s.hi.x - s.lo.x);
            u.hi.x = u.lo.x + f * (u.hi.x - u.lo.x);
            break;
    }
}

bool zGuiBar::Render()
{
    if (!this->shown || !zGuiWidget::Render())
    {
        return false;
    }
    zGuiResource* fill = this->defaultBrush.GetGuiResource();
    zGuiResource* background = this->disabledBrush.GetGuiResource();
    zTexture2* fillTexture = BrushTexture(fill);
    zTexture2* backgroundTexture = BrushTexture(background);
    zGuiServer* gui = zGuiServer::Instance();
    const rectangle screen = this->GetScreenSpaceRect();
    gui->DrawTexture(screen, background->GetUvRect(), background->GetColor(), backgroundTexture);

    const float f = this->IsFillStateSegmented() ? this->GetSegmentedFillState(this->fillState) : this->fillState;
    rectangle s = screen;
    rectangle u = fill->GetUvRect();
    CutFill(this->fillSide, f, s, u);
    gui->DrawTexture(s, u, fill->GetColor(), fillTexture);
    return true;
}
