/*
 * Lets the user mix a colour with a picker and sliders for brightness, red, green, blue and alpha,
 * next to a label showing the result. The colour members are the master copy: an event from a
 * child widget changes them, and UpdateWidgets then copies them to the other widgets. Brightness
 * is the largest of red, green and blue, so a channel change recomputes it and a brightness change
 * rescales the channels. Slider events caused by that copying carry values the members have
 * already and are ignored; a real change is passed on as SliderChanged from this widget.
 */
#include "gui/zguicoloradjust.h"

#include <cstdio>

#include "gui/zguichildref.h"
#include "gui/zguiserver.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "zguilayoutmetrics.h"

z_implement_class(zguicoloradjust, zGuiColorAdjust, "zguiformlayout", nullptr)

namespace
{
// below this a brightness is black (one step of an 8-bit channel)
constexpr float SmallestBrightness = 0.003921569f;

// the current-colour label's size, fixed by the first colour adjust shown in the run
bool labelSizeKnown = false;
vector2 labelSize;

float Max3(float a, float b, float c)
{
    const float m = a > b ? a : b;
    return m > c ? m : c;
}

zString Format2(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%.2f", double(v));
    return zString(buf);
}
}

zGuiColorAdjust::zGuiColorAdjust() :
    brightnessEcho(false),
    redEcho(false),
    greenEcho(false),
    blueEcho(false),
    brightness(1.0f),
    red(1.0f),
    green(1.0f),
    blue(1.0f),
    alpha(1.0f)
{
}

zGuiColorAdjust::~zGuiColorAdjust()
{
}

//------------------------------------------------------------------------------
void zGuiColorAdjust::SetColor(const vector4& c)
{
    this->red = c.x;
    this->green = c.y;
    this->blue = c.z;
    this->alpha = c.w;
    this->UpdateBrightness();
    this->UpdateWidgets(AllBits);
}

void zGuiColorAdjust::UpdateBrightness()
{
    // The largest channel counts: (0.2, 0.5, 0.1) has brightness 0.5. Alpha takes no part.
    this->brightness = Max3(this->red, this->green, this->blue);
    this->brightnessEcho = true;
    this->redEcho = false;
    this->greenEcho = false;
    this->blueEcho = false;
}

void zGuiColorAdjust::ScaleToBrightness()
{
    const float m = Max3(this->red, this->green, this->blue);
    if (m > 0.0f)
    {
        // Scaling by one factor keeps the ratio of the channels: (0.4, 0.2, 0) at brightness 0.8
        // is doubled to (0.8, 0.4, 0). Brightness 0 turns all three to 0, after which the ratio is
        // lost and raising it again gives grey.
        const float s = this->brightness / m;
        this->red *= s;
        this->green *= s;
        this->blue *= s;
    }
    else if (this->brightness > SmallestBrightness)
    {
        // black has no hue to keep: it brightens to grey
        this->red = this->brightness;
        this->green = this->brightness;
        this->blue = this->brightness;
    }
    this->brightnessEcho = false;
    this->redEcho = true;
    this->greenEcho = true;
    this->blueEcho = true;
}

// Copies the members to whichever widgets exist. The mask picks the sliders whose value is
// written; the slider handlers leave out the bit of the slider being moved, so its knob isn't set
// from under the pointer. The number texts are refreshed regardless of the mask.
void zGuiColorAdjust::UpdateWidgets(int mask)
{
    // a colour set before the first show reaches the widgets when they are built
    if (zGuiColorPicker* picker = this->refPicker.get_unsafe())
    {
        picker->SetIntensity(this->brightness);
        picker->SetAlpha(this->alpha);
    }
    if (zGuiColorLabel* label = this->refColorLabel.get_unsafe())
    {
        label->SetColor(this->GetColor());
    }
    zGuiHoriSliderGroup* groups[] = {this->refBrightnessSlider.get_unsafe(), this->refRedSlider.get_unsafe(),
                                     this->refGreenSlider.get_unsafe(), this->refBlueSlider.get_unsafe(),
                                     this->refAlphaSlider.get_unsafe()};
    const float values[] = {this->brightness, this->red, this->green, this->blue, this->alpha};
    for (int i = 0; i < 5; i++)
    {
        if (!groups[i])
        {
            continue;
        }
        // Bit i stands for groups[i], so the bit constants must keep the order of the two arrays:
        // brightness, red, green, blue, alpha.
        if (mask & (1 << i))
        {
            groups[i]->SetValue(values[i]);
        }
        groups[i]->SetRightText(Format2(values[i]).Get());
    }
}

//------------------------------------------------------------------------------
zGuiHoriSliderGroup* zGuiColorAdjust::NewSliderGroup(const char* name, const char* leftText, float k)
{
    // The name is created under the kernel's current object, so the caller must have pushed this
    // widget, as OnShow does.
    zGuiHoriSliderGroup* group =
        static_cast<zGuiHoriSliderGroup*>(zKernelServer::Instance()->NewNoFail("zguihorislidergroup", name));
    z_assert(group);
    group->SetLeftText(leftText);
    group->SetRightText("%.2f");
    group->SetMinValue(0.0f);
    group->SetMaxValue(1.0f);
    group->SetValue(1.0f);
    group->SetKnobSize(0.1f);
    group->SetIncrement(0.01f);
    group->SetLeftWidth(0.25f * k);
    group->SetRightWidth(0.12f * k);
    group->SetValueAsFloat(true);
    return group;
}

void zGuiColorAdjust::OnShow()
{
    zGuiFormLayout::OnShow();
    zGuiServer* gui = zGuiServer::Instance();
    zKernelServer* ks = zKernelServer::Instance();
    ks->PushCwd(this);
    const vector2 display = gui->GetDisplaySize();
    // Layout offsets are shares of the display. At twice the design width xs is 0.5 and bx 0.005,
    // which keeps the margin at the same number of pixels.
    const float xs = zGuiLayoutMetrics::DesignWidth / display.x;
    const float ys = zGuiLayoutMetrics::DesignHeight / display.y;
    // The text columns follow a quarter of the display's growth: at twice the design width k is
    // 1.25, giving a left column of 0.3125 and a right one of 0.15.
    const float k = (display.x / zGuiLayoutMetrics::DesignWidth - 1.0f) / 4.0f + 1.0f;
    const float bx = 0.01f * xs;
    const float by = 0.01f * ys;
    if (!labelSizeKnown)
    {
        labelSizeKnown = true;
        labelSize = vector2(0.06f * xs, 0.292f * ys);
    }

    zGuiColorPicker* picker = static_cast<zGuiColorPicker*>(ks->NewNoFail("zguicolorpicker", "ColorPicker"));
    z_assert(picker);
    picker->SetIntensity(this->brightness);
    // The picker must exist first: the brightness slider hangs below it and the colour label ends
    // at its left side.
    this->AttachForm(picker, Top, 2.0f * by);
    this->AttachForm(picker, Right, 2.85f * bx);
    picker->OnShow();
    this->refPicker.set(picker);

    // (the name is the one scripts and saved layouts know)
    zGuiHoriSliderGroup* bright = this->NewSliderGroup("BrignessSlider", "Brightness", k);
    this->AttachWidget(bright, Top, picker, 3.0f * by);
    this->AttachForm(bright, Left, bx);
    this->AttachForm(bright, Right, bx);
    bright->OnShow();
    this->refBrightnessSlider.set(bright);

    zGuiColorLabel* label = static_cast<zGuiColorLabel*>(ks->NewNoFail("zguicolorlabel", "ActiveColor"));
    z_assert(label);
    label->SetColor(this->GetColor());
    label->SetMinSize(labelSize);
    label->SetMaxSize(labelSize);
    label->SetRect(rectangle(vector2(0.0f, 0.0f), labelSize));
    this->AttachWidget(label, Right, picker, 0.5f * bx);
    this->AttachForm(label, Left, bx);
    this->AttachForm(label, Top, 2.75f * by);
    label->OnShow();
    this->refColorLabel.set(label);

    const struct
    {
        const char* name;
        const char* text;
        zRef<zGuiHoriSliderGroup>* ref;
        float gap;
    } channels[] = {
        {"RedSlider", "Red", &this->refRedSlider, 2.55f * by},
        {"GreenSlider", "Green", &this->refGreenSlider, 1.5f * by},
        {"BlueSlider", "Blue", &this->refBlueSlider, 1.5f * by},
        {"AlphaSlider", "Alpha", &this->refAlphaSlider, 1.5f * by},
    };
    // The channel groups form a chain, red below brightness and every next one below its
    // predecessor, so the table's order is the order on screen.
    zGuiWidget* above = bright;
    for (const auto& c : channels)
    {
        zGuiHoriSliderGroup* group = this->NewSliderGroup(c.name, c.text, k);
        this->AttachWidget(group, Top, above, c.gap);
        this->AttachForm(group, Left, bx);
        this->AttachForm(group, Right, bx);
        group->OnShow();
        c.ref->set(group);
        above = group;
    }
    ks->PopCwd();
    this->ApplyLayout(this->rect);
    // Listening starts when the children and their references are complete; OnHide goes the
    // opposite way and stops it first.
    gui->RegisterEventListener(this);
}

void zGuiColorAdjust::OnHide()
{
    zGuiServer::Instance()->UnregisterEventListener(this);
    // The attachments name the child widgets, so they are dropped before the children are
    // released.
    this->ClearAttachments();
    z_assert(this->refPicker.isvalid());
    z_assert(this->refBrightnessSlider.isvalid());
    z_assert(this->refColorLabel.isvalid());
    z_assert(this->refRedSlider.isvalid());
    z_assert(this->refGreenSlider.isvalid());
    z_assert(this->refBlueSlider.isvalid());
    z_assert(this->refAlphaSlider.isvalid());
    zGuiReleaseChild(this->refPicker);
    zGuiReleaseChild(this->refBrightnessSlider);
    zGuiReleaseChild(this->refColorLabel);
    zGuiReleaseChild(this->refRedSlider);
    zGuiReleaseChild(this->refGreenSlider);
    zGuiReleaseChild(this->refBlueSlider);
    zGuiReleaseChild(this->refAlphaSlider);
    zGuiFormLayout::OnHide();
}

//------------------------------------------------------------------------------
bool zGuiColorAdjust::TakeChannel(zGuiHoriSliderGroup* group, bool& echo, float& channel)
{
    // Our own SetValue comes back with the member's value, which the comparison below
    // ignores. The flag alone must not decide: a SetValue that changed nothing sends no event,
    // and its flag would swallow the user's next move instead.
    echo = false;
    // With red at 0.5, an event that reports 0.5 is dropped; one that reports 0.6 stores 0.6 in
    // the member and returns true.
    if (group->GetValue() == channel)
    {
        return false;
    }
    channel = group->GetValue();
    return true;
}

void zGuiColorAdjust::OnEvent(const zGuiEvent& event)
{
    const zGuiWidget* w = event.GetWidget();
    bool changed = false;
    // The null check on w matters: get_unsafe gives null for a missing child, and the comparisons
    // below would then match.
    if (zGuiEvent::SliderChanged == event.GetType() && w)
    {
        if (w == this->refPicker.get_unsafe())
        {
            const vector4& c = this->refPicker->GetColor();
            // Brightness stays as it is: the picker scales its colours so that the largest channel
            // equals the intensity, which UpdateWidgets set to this brightness.
            this->red = c.x;
            this->green = c.y;
            this->blue = c.z;
            this->alpha = c.w;
            this->UpdateWidgets(AllBits);
            changed = true;
        }
        else if (w == this->refBrightnessSlider.get_unsafe())
        {
            if (this->TakeChannel(this->refBrightnessSlider.get(), this->brightnessEcho, this->brightness))
            {
                this->ScaleToBrightness();
                this->UpdateWidgets(AllBits & ~BrightnessBit);
                changed = true;
            }
        }
        else
        {
            const struct
            {
                zGuiHoriSliderGroup* group;
                bool* echo;
                float* channel;
                int bit;
            } channels[] = {
                {this->refRedSlider.get_unsafe(), &this->redEcho, &this->red, RedBit},
                {this->refGreenSlider.get_unsafe(), &this->greenEcho, &this->green, GreenBit},
                {this->refBlueSlider.get_unsafe(), &this->blueEcho, &this->blue, BlueBit},
            };
            for (const auto& c : channels)
            {
                if (w == c.group)
                {
                    if (this->TakeChannel(c.group, *c.echo, *c.channel))
                    {
                        // Raising red from 0.2 to 0.9 in (0.2, 0.5, 0) lifts brightness from 0.5
                        // to 0.9, so the brightness slider is among those rewritten.
                        this->UpdateBrightness();
                        this->UpdateWidgets(AllBits & ~c.bit);
                        changed = true;
                    }
                    break;
                }
            }
            // alpha has no echo flag: its own SetValue coming back carries the alpha it has
            if (w == this->refAlphaSlider.get_unsafe() && this->refAlphaSlider->GetValue() != this->alpha)
            {
                this->alpha = this->refAlphaSlider->GetValue();
                this->UpdateWidgets(AllBits & ~AlphaBit);
                changed = true;
            }
        }
    }
    zGuiWidget::OnEvent(event);
    if (changed)
    {
        // Comes last, since a listener may release this widget; nothing of it is used after the
        // call.
        this->PutEvent(zGuiEvent::SliderChanged);
    }
}
