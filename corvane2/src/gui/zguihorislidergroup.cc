/*
 * Builds one row of left label, slider and right label, and keeps a number in step with the
 * slider's position. OnShow creates the three children from the stored settings, OnFrame reads the
 * slider back into the value and prints it through both label texts, and OnHide releases the
 * children again. Setters that touch a child first test its reference, so they work before the row
 * is shown as well. The slider counts from zero, so minValue is subtracted on the way in and added
 * on the way out.
 */
#include "gui/zguihorislidergroup.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "gui/zguichildref.h"
#include "gui/zguiserver.h"
#include "gui/zguiskin.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"

// Defined in zguihorislidergroup_cmds.cc; it is declared here so that the class registration below
// can take its address.
void zguihorislidergroup_initcmds(zClass* cl);
z_implement_class(zguihorislidergroup, zGuiHoriSliderGroup, "zguiformlayout", zguihorislidergroup_initcmds)

zGuiHoriSliderGroup::zGuiHoriSliderGroup() :
    labelFont("GuiSmall"),
    valueAsFloat(false),
    leftWidth(0.2f),
    rightWidth(0.1f),
    minValue(0.0f),
    maxValue(10.0f),
    value(0.0f),
    knobSize(1.0f),
    increment(1.0f),
    leftAlign(zGuiTextLabel::Right),
    rightAlign(zGuiTextLabel::Left),
    formatReported(false)
{
}

zGuiHoriSliderGroup::~zGuiHoriSliderGroup()
{
}

//------------------------------------------------------------------------------
void zGuiHoriSliderGroup::SetLabelFont(const char* f)
{
    z_assert(f);
    this->labelFont = f;
}

void zGuiHoriSliderGroup::SetValue(float v)
{
    this->value = v;
    if (zGuiSlider2* slider = this->refSlider.get_unsafe())
    {
        // The slider's range starts at 0, not at minValue: with a minimum of -90, a value of 0
        // puts the start at 90.
        slider->SetVisibleRangeStart(v - this->minValue);
        slider->SetVisibleRangeSize(this->knobSize);
    }
}

void zGuiHoriSliderGroup::SetLeftTextAlignment(int a)
{
    // Kept as well as applied, because OnShow creates the label anew and aligns it from this
    // member.
    this->leftAlign = a;
    if (zGuiTextLabel* label = this->refLeftLabel.get_unsafe())
    {
        label->SetAlignment(a);
    }
}

void zGuiHoriSliderGroup::SetRightTextAlignment(int a)
{
    this->rightAlign = a;
    if (zGuiTextLabel* label = this->refRightLabel.get_unsafe())
    {
        label->SetAlignment(a);
    }
}

zGuiSlider2* zGuiHoriSliderGroup::GetSlider() const
{
    return this->refSlider.get_unsafe();
}

float zGuiHoriSliderGroup::GetKnobValue() const
{
    const zGuiSlider2* slider = this->GetSlider();
    // The value member is only refreshed in OnFrame, so a caller reacting to a slider event reads
    // the slider itself. Without a slider the stored value is the answer.
    return slider ? slider->GetVisibleRangeStart() + this->GetMinValue() : this->GetValue();
}

//------------------------------------------------------------------------------
zString zGuiHoriSliderGroup::FormatValue(const zString& format, float value, bool asFloat, bool* valid)
{
    // The formats come from scripts: one stray "%s" would make printf read a string from a
    // number. Only a single conversion of the kind we pass is let through.
    const char* f = format.Get();
    // Text with no conversion at all also passes and is shown as a fixed label.
    int conversions = 0;
    bool ok = true;
    for (const char* p = f; *p && ok; p++)
    {
        if (*p != '%')
        {
            continue;
        }
        p++;
        // "%%" prints a plain percent sign and takes no argument, so it does not count.
        if (*p == '%')
        {
            continue;
        }
        // Flags, width and precision are skipped by hand. A '*' or a length modifier such as 'l'
        // is not skipped, so it fails the test below; either would make printf expect other
        // arguments than the one passed.
        while (*p && std::strchr("-+ #0", *p))
        {
            p++;
        }
        while (std::isdigit(static_cast<unsigned char>(*p)))
        {
            p++;
        }
        if (*p == '.')
        {
            p++;
            while (std::isdigit(static_cast<unsigned char>(*p)))
            {
                p++;
            }
        }
        const char* kinds = asFloat ? "fFeEgGaA" : "dioxXuc";
        // The test of *p comes first because strchr also finds the terminating zero. In "%d of %d"
        // the second conversion raises the count to 2 and the format is refused.
        ok = *p && std::strchr(kinds, *p) && ++conversions == 1;
        // After a lone '%' at the end, the loop's p++ would step past the terminator.
        if (!*p)
        {
            break;
        }
    }
    if (valid)
    {
        *valid = ok;
    }
    if (!ok)
    {
        return format;
    }
    char buf[1024];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    if (asFloat)
    {
        std::snprintf(buf, sizeof(buf), f, double(value));
    }
    else
    {
        // The cast cuts towards zero, so 45.7 shows as 45 with "%d". Output longer than the buffer
        // is cut to 1023 characters.
        std::snprintf(buf, sizeof(buf), f, int(value));
    }
#pragma GCC diagnostic pop
    return zString(buf);
}

//------------------------------------------------------------------------------
void zGuiHoriSliderGroup::OnShow()
{
    zGuiServer* gui = zGuiServer::Instance();
    z_assert(gui->GetSkin());
    zGuiFormLayout::OnShow();
    this->formatReported = false;
    zKernelServer* ks = zKernelServer::Instance();
    ks->PushCwd(this);

    zGuiSlider2* slider = static_cast<zGuiSlider2*>(ks->NewNoFail("zguislider2", "Slider"));
    z_assert(slider);
    // The knob covers part of the range, so its size is added to leave the full span for its
    // start. From -90 to 90 with a knob of 20 the range is 200, and the start can run from 0 to
    // 180.
    slider->SetRangeSize(this->maxValue - this->minValue + this->knobSize);
    slider->SetVisibleRangeStart(this->value - this->minValue);
    slider->SetVisibleRangeSize(this->knobSize);
    slider->SetIncrement(this->increment);
    slider->SetHorizontal(true);
    this->AttachForm(slider, Top, 0.0f);
    // Positions are shares of the group's width: with 0.2 and 0.1 the slider lies between 0.2 and
    // 0.9, and the labels take what is left on either side.
    this->AttachPos(slider, Left, this->leftWidth);
    this->AttachPos(slider, Right, 1.0f - this->rightWidth);
    slider->OnShow();
    this->refSlider.set(slider);

    zGuiTextLabel* left =
        slider->NewRowLabel("LeftLabel", this->leftText.Get(), this->leftAlign, this->labelFont.Get());
    z_assert(left);
    this->AttachForm(left, Top, 0.0f);
    this->AttachForm(left, Left, 0.0f);
    this->AttachPos(left, Right, this->leftWidth);
    left->OnShow();
    this->refLeftLabel.set(left);

    zGuiTextLabel* right =
        slider->NewRowLabel("RightLabel", this->rightText.Get(), this->rightAlign, this->labelFont.Get());
    z_assert(right);
    this->AttachForm(right, Top, 0.0f);
    this->AttachForm(right, Right, 0.0f);
    this->AttachPos(right, Left, 1.0f - this->rightWidth);
    right->OnShow();
    this->refRightLabel.set(right);

    ks->PopCwd();
    // The height is taken over from the slider, while the group keeps its own width limits.
    this->SetMinSize(vector2(this->minSize.x, slider->GetMinSize().y));
    this->SetMaxSize(vector2(this->maxSize.x, slider->GetMaxSize().y));
    this->ApplyLayout(this->rect);
    gui->RegisterEventListener(this);
}

void zGuiHoriSliderGroup::OnHide()
{
    // Undoes the registration at the end of OnShow before the children go, as OnEvent compares
    // against the slider.
    zGuiServer::Instance()->UnregisterEventListener(this);
    this->ClearAttachments();
    zGuiReleaseChild(this->refSlider);
    zGuiReleaseChild(this->refLeftLabel);
    zGuiReleaseChild(this->refRightLabel);
    zGuiFormLayout::OnHide();
}

void zGuiHoriSliderGroup::OnFrame()
{
    if (zGuiSlider2* slider = this->refSlider.get_unsafe())
    {
        this->value = slider->GetVisibleRangeStart() + this->minValue;
        bool leftValid = true, rightValid = true;
        // The labels are used without a test: OnShow sets and OnHide releases them together with
        // the slider.
        this->refLeftLabel->SetText(FormatValue(this->leftText, this->value, this->valueAsFloat, &leftValid).Get());
        this->refRightLabel->SetText(
            FormatValue(this->rightText, this->value, this->valueAsFloat, &rightValid).Get());
        if (!(leftValid && rightValid) && !this->formatReported)
        {
            // once per show, not once per frame
            this->formatReported = true;
            // If both formats are wrong, only the left one is named.
            LogPrintf("zGuiHoriSliderGroup %s: label format '%s' does not take one %s value, shown unformatted\n",
                      this->GetName(), (leftValid ? this->rightText : this->leftText).Get(),
                      this->valueAsFloat ? "floating-point" : "integer");
        }
    }
    zGuiFormLayout::OnFrame();
}

void zGuiHoriSliderGroup::OnEvent(const zGuiEvent& event)
{
    const zGuiWidget* w = event.GetWidget();
    if (zGuiEvent::SliderChanged == event.GetType() && w && w == this->refSlider.get_unsafe())
    {
        // Sent on as the group's own event, so owners compare the sender with the group and need
        // not know the inner slider.
        this->PutEvent(zGuiEvent::SliderChanged);
    }
}
