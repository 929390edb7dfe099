#pragma once
//------------------------------------------------------------------------------
//  zGuiColorSliderGroup: one line for an intensity-scaled colour (a bloom or
//  fog colour): a name label, a slider for the intensity, the intensity as
//  text and a label showing the colour. The colour is a base colour (its
//  largest of red, green and blue is 1) times the intensity; the slider
//  moves the intensity, and a click on the colour label opens a colour
//  adjust window on the base colour. Changes are posted as SliderChanged
//  with the group as widget.
//
//  The members are set by the owner before OnShow; there are no script
//  commands.
//------------------------------------------------------------------------------
#include "gui/zguicoloradjustwindow.h"
#include "gui/zguicolorlabel.h"
#include "gui/zguiformlayout.h"
#include "gui/zguislider2.h"
#include "gui/zguitextlabel.h"
#include "kernel/zref.h"
#include "mathlib/vector4.h"
#include "util/zstring.h"

class zGuiColorSliderGroup : public zGuiFormLayout
{
public:
    zGuiColorSliderGroup();
    ~zGuiColorSliderGroup() override;

    void OnShow() override;
    void OnHide() override;
    void OnEvent(const zGuiEvent& event) override;

    // splits the colour into intensity and base colour and shows them
    void SetColor(const vector4& c);
    const vector4& GetColor() const { return this->color; }
    float GetIntensity() const { return this->intensity; }
    const vector4& GetBaseColor() const { return this->baseColor; }

    // null is fatal
    void SetLabelFont(const char* f);
    const char* GetLabelFont() const { return this->labelFont.Get(); }
    void SetLabelText(const char* t) { this->labelText = t ? t : ""; }
    const char* GetLabelText() const { return this->labelText.Get(); }
    // shares of the width taken by the name label and by the value label
    void SetLeftWidth(float w) { this->leftWidth = w; }
    float GetLeftWidth() const { return this->leftWidth; }
    void SetRightWidth(float w) { this->rightWidth = w; }
    float GetRightWidth() const { return this->rightWidth; }
    void SetMaxValue(float v) { this->maxValue = v; }
    float GetMaxValue() const { return this->maxValue; }
    void SetStepSize(float s) { this->stepSize = s; }
    float GetStepSize() const { return this->stepSize; }

    // the children while shown, null otherwise
    zGuiSlider2* GetSlider() const { return this->refSlider.get_unsafe(); }
    zGuiTextLabel* GetTextLabel() const { return this->refTextLabel.get_unsafe(); }
    zGuiTextLabel* GetIntensityLabel() const { return this->refIntensityLabel.get_unsafe(); }
    zGuiColorLabel* GetColorLabel() const { return this->refColorLabel.get_unsafe(); }
    // the colour adjust window while one is open, null otherwise
    zGuiColorAdjustWindow* GetColorAdjustWindow() const { return this->refColorAdjustWindow.get_unsafe(); }

    //--- the colour adjust window's colour (fatal while none is open) ------------------------
    void SetAdjustColor(const vector4& c);
    vector4 GetAdjustColor() const;

    // the largest of red, green and blue
    static float GetMaxComponent(const vector4& c);
    // red, green and blue divided by their largest; alpha kept
    static vector4 NormalizeColor(const vector4& c);

private:
    // slider, value label and colour label show the members
    void UpdateDisplay();
    // the colour from the base colour and the intensity
    void UpdateColor();
    void OpenColorAdjustWindow();

    zString labelFont;
    zString labelText;
    float leftWidth;
    float rightWidth;
    float maxValue;
    float stepSize;
    float intensity;
    vector4 baseColor;
    vector4 color;
    zRef<zGuiTextLabel> refTextLabel;
    zRef<zGuiSlider2> refSlider;
    zRef<zGuiTextLabel> refIntensityLabel;
    zRef<zGuiColorLabel> refColorLabel;
    zRef<zGuiColorAdjustWindow> refColorAdjustWindow;
};

inline float zGuiColorSliderGroup::GetMaxComponent(const vector4& c)
{
    const float m = c.x > c.y ? c.x : c.y;
    return m > c.z ? m : c.z;
}

// the caller makes sure the largest component is not 0
inline vector4 zGuiColorSliderGroup::NormalizeColor(const vector4& c)
{
    const float m = GetMaxComponent(c);
    return vector4(c.x / m, c.y / m, c.z / m, c.w);
}

// both reach the window through get(), which is fatal while none is open
inline void zGuiColorSliderGroup::SetAdjustColor(const vector4& c)
{
    this->refColorAdjustWindow.get()->SetColor(c);
}

inline vector4 zGuiColorSliderGroup::GetAdjustColor() const
{
    return this->refColorAdjustWindow.get()->GetColor();
}
