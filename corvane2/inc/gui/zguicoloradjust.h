#pragma once
//------------------------------------------------------------------------------
//  zGuiColorAdjust: a colour editor. A colour picker, a brightness slider,
//  red, green, blue and alpha sliders and a label showing the current
//  colour, kept consistent: the brightness is the largest of red, green and
//  blue; moving it scales the three; picking a hue takes the picker's
//  colour. Every change made through the widgets is posted as SliderChanged
//  with the colour adjust as widget.
//
//  Setting a slider group's value from code makes it report a change like a
//  user's drag would. The echo flags mark the slider groups just set; such a
//  report carries the value the colour already has and changes nothing.
//------------------------------------------------------------------------------
#include "gui/zguicolorlabel.h"
#include "gui/zguicolorpicker.h"
#include "gui/zguiformlayout.h"
#include "gui/zguihorislidergroup.h"
#include "kernel/zref.h"
#include "mathlib/vector4.h"

class zGuiColorAdjust : public zGuiFormLayout
{
public:
    // the widgets that UpdateWidgets sets, by bit
    enum UpdateMask
    {
        BrightnessBit = 1,
        RedBit = 2,
        GreenBit = 4,
        BlueBit = 8,
        AlphaBit = 16,
        AllBits = 31,
    };

    zGuiColorAdjust();
    ~zGuiColorAdjust() override;

    void OnShow() override;
    void OnHide() override;
    void OnEvent(const zGuiEvent& event) override;

    // takes the colour; the brightness follows and every widget is updated
    void SetColor(const vector4& c);
    vector4 GetColor() const { return vector4(this->red, this->green, this->blue, this->alpha); }
    float GetBrightness() const { return this->brightness; }

    // the children while shown, null otherwise
    zGuiColorPicker* GetPicker() const { return this->refPicker.get_unsafe(); }
    zGuiHoriSliderGroup* GetBrightnessSlider() const { return this->refBrightnessSlider.get_unsafe(); }
    zGuiHoriSliderGroup* GetRedSlider() const { return this->refRedSlider.get_unsafe(); }
    zGuiHoriSliderGroup* GetGreenSlider() const { return this->refGreenSlider.get_unsafe(); }
    zGuiHoriSliderGroup* GetBlueSlider() const { return this->refBlueSlider.get_unsafe(); }
    zGuiHoriSliderGroup* GetAlphaSlider() const { return this->refAlphaSlider.get_unsafe(); }
    zGuiColorLabel* GetColorLabel() const { return this->refColorLabel.get_unsafe(); }

private:
    // brightness = the largest of red, green and blue
    void UpdateBrightness();
    // red, green and blue scaled to the brightness (grey from black)
    void ScaleToBrightness();
    // picker, label and the slider groups of the mask take the colour
    void UpdateWidgets(int mask);
    // a slider group from 0 to 1 with the left text, placed below another widget
    zGuiHoriSliderGroup* NewSliderGroup(const char* name, const char* leftText, float k);
    // a slider group's SliderChanged for one channel; true when the channel changed
    bool TakeChannel(zGuiHoriSliderGroup* group, bool& echo, float& channel);

    bool brightnessEcho;
    bool redEcho;
    bool greenEcho;
    bool blueEcho;
    float brightness;
    float red;
    float green;
    float blue;
    float alpha;
    zRef<zGuiHoriSliderGroup> refBrightnessSlider;
    zRef<zGuiHoriSliderGroup> refRedSlider;
    zRef<zGuiHoriSliderGroup> refGreenSlider;
    zRef<zGuiHoriSliderGroup> refBlueSlider;
    zRef<zGuiHoriSliderGroup> refAlphaSlider;
    zRef<zGuiColorLabel> refColorLabel;
    zRef<zGuiColorPicker> refPicker;
};
