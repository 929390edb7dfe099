#pragma once
//------------------------------------------------------------------------------
//  zGuiHoriSliderGroup: a labelled value slider. A text label on the left,
//  a horizontal zGuiSlider2 in the middle and a text label on the right;
//  both labels are printf formats given the current value (as a double
//  when the float flag is set, else truncated to an int), so "%d" on the
//  right shows the value and a plain text on the left names it.
//
//  The value runs from the minimum at the left end to the maximum at the
//  right end; the slider's range is one knob longer than that, so the
//  knob's left edge sits on the value. SliderChanged of the slider is
//  posted again with the group as its widget.
//------------------------------------------------------------------------------
#include "gui/zguiformlayout.h"
#include "gui/zguislider2.h"
#include "gui/zguitextlabel.h"
#include "kernel/zref.h"

class zGuiHoriSliderGroup : public zGuiFormLayout
{
public:
    zGuiHoriSliderGroup();
    ~zGuiHoriSliderGroup() override;

    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;
    void OnEvent(const zGuiEvent& event) override;

    //--- virtual operations, in this order ------------------------------------------------
    virtual void SetLeftTextAlignment(int a);
    virtual void SetRightTextAlignment(int a);
    // null while hidden
    virtual zGuiSlider2* GetSlider() const;

    // the value reaches a shown slider at once (it clamps it at its next frame); the labels
    // follow in the frame after
    void SetValue(float v);
    float GetValue() const { return this->value; }
    // the value as the knob of a shown slider stands now (the group takes it over only in its
    // next frame); the value itself while hidden
    float GetKnobValue() const;
    // null is fatal; takes effect at the next OnShow, as do the setters below
    void SetLabelFont(const char* f);
    const char* GetLabelFont() const { return this->labelFont.Get(); }
    void SetLeftText(const char* t) { this->leftText = t; }
    const char* GetLeftText() const { return this->leftText.Get(); }
    void SetRightText(const char* t) { this->rightText = t; }
    const char* GetRightText() const { return this->rightText.Get(); }
    void SetMinValue(float v) { this->minValue = v; }
    float GetMinValue() const { return this->minValue; }
    void SetMaxValue(float v) { this->maxValue = v; }
    float GetMaxValue() const { return this->maxValue; }
    void SetLeftWidth(float w) { this->leftWidth = w; }
    float GetLeftWidth() const { return this->leftWidth; }
    void SetRightWidth(float w) { this->rightWidth = w; }
    float GetRightWidth() const { return this->rightWidth; }
    void SetKnobSize(float s) { this->knobSize = s; }
    float GetKnobSize() const { return this->knobSize; }
    void SetIncrement(float i) { this->increment = i; }
    float GetIncrement() const { return this->increment; }
    void SetValueAsFloat(bool b) { this->valueAsFloat = b; }
    bool GetValueAsFloat() const { return this->valueAsFloat; }

    // the label text of a format for a value: one printf conversion of the value's kind (an
    // integer conversion without the float flag, a floating one with it) and any "%%"; a
    // format that asks for anything else is shown as it stands and valid (if given) cleared
    static zString FormatValue(const zString& format, float value, bool asFloat, bool* valid = nullptr);

private:

    zString labelFont;
    zString leftText;
    zString rightText;
    bool valueAsFloat;
    float leftWidth;
    float rightWidth;
    float minValue;
    float maxValue;
    float value;
    float knobSize;
    float increment;
    int leftAlign;
    int rightAlign;
    zRef<zGuiSlider2> refSlider;
    zRef<zGuiTextLabel> refLeftLabel;
    zRef<zGuiTextLabel> refRightLabel;
    // a bad label format was logged during this show
    bool formatReported;
};
