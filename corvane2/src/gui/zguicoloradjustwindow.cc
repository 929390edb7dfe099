/*
 * Wraps a colour adjust widget in a client window of fixed size. OnShow creates the widget inside
 * the window's form layout and OnHide releases it, so SetColor and GetColor, which simply forward
 * to it, need a shown window. Changes the user makes arrive as SliderChanged from the widget and
 * are sent on as the window's own event, so an owner can deal with the window alone.
 */
#include "gui/zguicoloradjustwindow.h"

#include "gui/zguichildref.h"
#include "gui/zguiformlayout.h"
#include "gui/zguiserver.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "zguilayoutmetrics.h"

z_implement_class(zguicoloradjustwindow, zGuiColorAdjustWindow, "zguiclientwindow", nullptr)

zGuiColorAdjustWindow::zGuiColorAdjustWindow()
{
}

zGuiColorAdjustWindow::~zGuiColorAdjustWindow()
{
}

//------------------------------------------------------------------------------
void zGuiColorAdjustWindow::SetColor(const vector4& c)
{
    this->refColorAdjust.get()->SetColor(c);
}

vector4 zGuiColorAdjustWindow::GetColor() const
{
    return this->refColorAdjust.get()->GetColor();
}

//------------------------------------------------------------------------------
void zGuiColorAdjustWindow::OnShow()
{
    this->SetResizable(false);
    zGuiClientWindow::OnShow();
    this->SetTitle("Color Adjustment");
    const vector2 display = zGuiServer::Instance()->GetDisplaySize();
    const float xs = zGuiLayoutMetrics::DesignWidth / display.x;
    const float ys = zGuiLayoutMetrics::DesignHeight / display.y;
    zGuiFormLayout* layout = this->refFormLayout.get();
    zKernelServer* ks = zKernelServer::Instance();
    ks->PushCwd(layout);
    zGuiColorAdjust* adjust = static_cast<zGuiColorAdjust*>(ks->NewNoFail("zguicoloradjust", "ColorAdjust"));
    z_assert(adjust);
    layout->AttachForm(adjust, zGuiFormLayout::Top, 0.005f * ys);
    layout->AttachForm(adjust, zGuiFormLayout::Bottom, 0.005f * ys);
    layout->AttachForm(adjust, zGuiFormLayout::Left, 0.005f * xs);
    layout->AttachForm(adjust, zGuiFormLayout::Right, 0.005f * xs);
    adjust->OnShow();
    this->refColorAdjust.set(adjust);
    ks->PopCwd();
    // Sizes are shares of the display: at twice the design size the window takes 0.2 by 0.325 of
    // it, which is the same number of pixels.
    const rectangle r(vector2(0.0f, 0.0f), vector2(0.4f * xs, 0.65f * ys));
    this->SetRect(r);
    this->UpdateLayout(r);
}

void zGuiColorAdjustWindow::OnHide()
{
    z_assert(this->refColorAdjust.isvalid());
    // Released before the base class hides, because the widget lives under the layout that belongs
    // to the base class.
    zGuiReleaseChild(this->refColorAdjust);
    zGuiClientWindow::OnHide();
}

void zGuiColorAdjustWindow::OnEvent(const zGuiEvent& event)
{
    const zGuiWidget* w = event.GetWidget();
    if (zGuiEvent::SliderChanged == event.GetType() && w && w == this->refColorAdjust.get_unsafe())
    {
        // a listener may release the window
        if (!this->PutEvent(zGuiEvent::SliderChanged))
        {
            return;
        }
    }
    zGuiClientWindow::OnEvent(event);
}
