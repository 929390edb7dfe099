/*
 * Edits a colour as a base colour times an intensity, in one row of text label, slider, number and
 * colour label. Moving the slider changes the intensity; a press on the colour label opens an
 * adjust window that changes the base colour. Either way UpdateColor forms the product,
 * SliderChanged goes to the listeners, and UpdateDisplay then refreshes the row. SetColor works in
 * the other direction and splits a given colour into the two parts, without sending an event
 * itself.
 */
#include "gui/zguicolorslidergroup.h"

#include <cstdio>

#include "gui/zguichildref.h"
#include "gui/zguicoloradjustwindow.h"
#include "gui/zguiserver.h"
#include "gui/zguiskin.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"

z_implement_class(zguicolorslidergroup, zGuiColorSliderGroup, "zguiformlayout", nullptr)

namespace
{
// the value label ends and the colour label starts here, as a share of the width
constexpr float ColorLabelStart = 0.9f;
// the slider reaches a knob's width beyond the largest intensity
constexpr float RangeScale = 1.1f;
constexpr float KnobScale = 0.1f;
}

zGuiColorSliderGroup::zGuiColorSliderGroup() :
    labelFont("GuiSmall"),
    leftWidth(0.1f),
    rightWidth(0.1f),
    maxValue(1.0f),
    stepSize(0.01f),
    intensity(1.0f),
    baseColor(1.0f, 1.0f, 1.0f, 1.0f),
    color(1.0f, 1.0f, 1.0f, 1.0f)
{
}

zGuiColorSliderGroup::~zGuiColorSliderGroup()
{
}

//------------------------------------------------------------------------------
void zGuiColorSliderGroup::SetLabelFont(const char* f)
{
    z_assert(f);
    // Taken up when OnShow creates the labels; a change while the group is shown waits for the
    // next show.
    this->labelFont = f;
}

void zGuiColorSliderGroup::SetColor(const vector4& c)
{
    this->color = c;
    this->intensity = GetMaxComponent(c);
    if (this->intensity > 0.0f)
    {
        this->baseColor = NormalizeColor(c);
    }
    else
    {
        // black (the fog colour's default) has no hue: the slider then brightens it to grey
        this->baseColor = vector4(1.0f, 1.0f, 1.0f, c.w);
    }
    this->UpdateDisplay();
}

void zGuiColorSliderGroup::UpdateColor()
{
    // Base (1, 0.5, 0) at intensity 2 gives (2, 1, 0). Alpha is taken from the base colour
    // unscaled.
    this->color = vector4(this->baseColor.x * this->intensity, this->baseColor.y * this->intensity,
                          this->baseColor.z * this->intensity, this->baseColor.w);
}

void zGuiColorSliderGroup::UpdateDisplay()
{
    // the owner may set the colour before the group is shown; OnShow shows it then
    if (zGuiSlider2* slider = this->refSlider.get_unsafe())
    {
        slider->SetVisibleRangeStart(this->intensity);
    }
    if (zGuiColorLabel* label = this->refColorLabel.get_unsafe())
    {
        label->SetColor(this->color);
    }
    if (this->refTextLabel.isvalid() && this->refIntensityLabel.isvalid())
    {
        char buf[32];
        std::snprintf(buf, sizeof(buf), "%.2f", double(this->intensity));
        this->refIntensityLabel->SetText(buf);
    }
}

//------------------------------------------------------------------------------
void zGuiColorSliderGroup::OnShow()
{
    zGuiServer* gui = zGuiServer::Instance();
    const zGuiSkin* skin = gui->GetSkin();
    z_assert(skin);
    zGuiFormLayout::OnShow();
    zKernelServer* ks = zKernelServer::Instance();
    ks->PushCwd(this);

    zGuiSlider2* slider = static_cast<zGuiSlider2*>(ks->NewNoFail("zguislider2", "Slider"));
    z_assert(slider);
    // The slider's value is the start of its knob, so the range must exceed the maximum by one
    // knob: for maxValue 2 it is 2.2 with a knob of 0.2, and the start can reach 2.0.
    slider->SetRangeSize(this->maxValue * RangeScale);
    slider->SetVisibleRangeSize(this->maxValue * KnobScale);
    slider->SetVisibleRangeStart(this->intensity);
    slider->SetIncrement(this->stepSize);
    slider->SetHorizontal(true);
    this->AttachForm(slider, Top, 0.0f);
    this->AttachPos(slider, Left, this->leftWidth);
    // With the default widths the text takes 0 to 0.1, the slider 0.1 to 0.8, the number 0.8 to
    // 0.9 and the colour label the rest.
    this->AttachPos(slider, Right, ColorLabelStart - this->rightWidth);
    slider->OnShow();
    this->refSlider.set(slider);

    // The text labels are made through the slider, so it must exist before them.
    zGuiTextLabel* textLabel =
        slider->NewRowLabel("TextLabel", this->labelText.Get(), zGuiTextLabel::Right, this->labelFont.Get());
    z_assert(textLabel);
    this->AttachForm(textLabel, Top, 0.0f);
    this->AttachPos(textLabel, Left, 0.0f);
    this->AttachPos(textLabel, Right, this->leftWidth);
    textLabel->OnShow();
    this->refTextLabel.set(textLabel);

    zGuiTextLabel* intensityLabel =
        slider->NewRowLabel("IntensityLabel", "0.00", zGuiTextLabel::Left, this->labelFont.Get());
    z_assert(intensityLabel);
    this->AttachForm(intensityLabel, Top, 0.0f);
    this->AttachPos(intensityLabel, Left, ColorLabelStart - this->rightWidth);
    this->AttachPos(intensityLabel, Right, ColorLabelStart);
    intensityLabel->OnShow();
    this->refIntensityLabel.set(intensityLabel);

    zGuiColorLabel* colorLabel = static_cast<zGuiColorLabel*>(ks->NewNoFail("zguicolorlabel", "ColorLabel"));
    z_assert(colorLabel);
    colorLabel->SetColor(this->color);
    colorLabel->SetMinSize(vector2(0.0f, slider->GetMinSize().y));
    colorLabel->SetMaxSize(vector2(1.0f, slider->GetMaxSize().y));
    this->AttachForm(colorLabel, Top, 0.0f);
    this->AttachPos(colorLabel, Left, ColorLabelStart);
    this->AttachPos(colorLabel, Right, 1.0f);
    colorLabel->OnShow();
    this->refColorLabel.set(colorLabel);

    ks->PopCwd();
    this->SetMinSize(slider->GetMinSize());
    this->SetMaxSize(slider->GetMaxSize());
    this->UpdateDisplay();
    this->ApplyLayout(this->rect);
    gui->RegisterEventListener(this);
}

void zGuiColorSliderGroup::OnHide()
{
    // No event may reach the group while its children are being released.
    zGuiServer::Instance()->UnregisterEventListener(this);
    this->ClearAttachments();
    z_gui_release_child(this->refTextLabel);
    z_gui_release_child(this->refSlider);
    zGuiReleaseChild(this->refIntensityLabel);
    z_gui_release_child(this->refColorLabel);
    // the window lives under the root window, not under the group: it is closed with it
    if (zGuiColorAdjustWindow* window = this->refColorAdjustWindow.get_unsafe())
    {
        window->Hide();
        window->Release();
    }
    // Fails if something else still holds the window after Release.
    z_assert(!this->refColorAdjustWindow.isvalid());
    zGuiFormLayout::OnHide();
}

//------------------------------------------------------------------------------
void zGuiColorSliderGroup::OpenColorAdjustWindow()
{
    auto* window =
        static_cast<zGuiColorAdjustWindow*>(zGuiServer::Instance()->NewWindow("zguicoloradjustwindow", false));
    // Show must come before the colour is passed on, because the window creates the widget that
    // holds it in OnShow.
    window->Show();
    this->refColorAdjustWindow.set(window);
    // The window gets the base colour, not the product: the intensity stays with the slider.
    this->SetAdjustColor(this->baseColor);
}

void zGuiColorSliderGroup::OnEvent(const zGuiEvent& event)
{
    const zGuiWidget* w = event.GetWidget();
    const int type = event.GetType();
    bool changed = false;
    if (w)
    {
        if (zGuiEvent::SliderChanged == type && w == this->refSlider.get_unsafe())
        {
            this->intensity = this->refSlider->GetVisibleRangeStart();
            this->UpdateColor();
            changed = true;
        }
        else if (zGuiEvent::ButtonDown == type && w == this->refColorLabel.get_unsafe() &&
                 !this->refColorAdjustWindow.isvalid())
        {
            // Reached when no window is open, so further presses on the label don't open a second
            // one.
            this->OpenColorAdjustWindow();
        }
        else if (zGuiEvent::SliderChanged == type && w == this->refColorAdjustWindow.get_unsafe())
        {
            // The window can return a base colour darker than full; the intensity is kept and
            // multiplies it, so a channel of 0.5 at intensity 0.8 becomes 0.4.
            this->baseColor = this->GetAdjustColor();
            this->UpdateColor();
            changed = true;
        }
    }
    zGuiWidget::OnEvent(event);
    // a listener may release the group
    if (changed && this->PutEvent(zGuiEvent::SliderChanged))
    {
        // Runs after the listeners, so a colour they set through SetColor is what the row shows,
        // and is skipped if the group is gone.
        this->UpdateDisplay();
    }
}
