#pragma once
//------------------------------------------------------------------------------
//  zGuiAdjustDisplayWindow: the "Display Adjustments" tool window, for tuning
//  the picture while the game runs. Eight slider groups edit seven render
//  variables of the variable server's global context (saturation, colour
//  balance, HDR bloom scale, colour and bright-pass threshold, fog colour and
//  fog distances), eight check buttons switch renderer features (shadows,
//  occlusion culling, clip-plane fencing, light links, the performance
//  display, material complexity, character animation, particles).
//
//  The window keeps no copy of the values: each show reads the variables and
//  switches, each change writes them at once, so values changed elsewhere
//  appear the next time it opens. A variable the global context lacks shows
//  its default and is made by the first change.
//------------------------------------------------------------------------------
#include "gui/zguicheckbutton.h"
#include "gui/zguiclientwindow.h"
#include "gui/zguicolorslidergroup.h"
#include "gui/zguihorislidergroup.h"
#include "kernel/zref.h"
#include "variable/zvariable.h"

class zGuiAdjustDisplayWindow : public zGuiClientWindow
{
public:
    // the render variables, in the order of their handles
    enum Variable
    {
        Saturation,
        Balance,
        HdrBloomScale,
        HdrBloomColor,
        HdrBrightPassThreshold,
        FogDistances,
        FogColor,
        NumVariables,
    };
    // the renderer switches, in the order of their check buttons
    enum Switch
    {
        Shadows,
        OcclusionQuery,
        ClipPlaneFencing,
        ObeyLightLinks,
        PerfGui,
        MaterialComplexity,
        CharacterAnimation,
        Particles,
        NumSwitches,
    };

    zGuiAdjustDisplayWindow();
    ~zGuiAdjustDisplayWindow() override;

    void OnShow() override;
    void OnHide() override;
    // a moved slider writes the variables, a toggled check button applies the switches
    void OnEvent(const zGuiEvent& event) override;

    // the variable's name in the variable server
    static const char* GetVariableName(Variable v);

    // the children while shown, null otherwise
    zGuiHoriSliderGroup* GetSaturateSlider() const { return this->refSaturate.get_unsafe(); }
    zGuiColorSliderGroup* GetBalanceSlider() const { return this->refBalance.get_unsafe(); }
    zGuiHoriSliderGroup* GetHdrIntensitySlider() const { return this->refHdrIntensity.get_unsafe(); }
    zGuiColorSliderGroup* GetHdrBloomColorSlider() const { return this->refHdrBloomColor.get_unsafe(); }
    zGuiHoriSliderGroup* GetHdrThresholdSlider() const { return this->refHdrThreshold.get_unsafe(); }
    zGuiColorSliderGroup* GetFogColorSlider() const { return this->refFogColor.get_unsafe(); }
    zGuiHoriSliderGroup* GetFogNearSlider() const { return this->refFogNear.get_unsafe(); }
    zGuiHoriSliderGroup* GetFogFarSlider() const { return this->refFogFar.get_unsafe(); }
    zGuiCheckButton* GetSwitchButton(Switch s) const { return this->refSwitches[s].get_unsafe(); }

private:
    // the variables (or their defaults) into the sliders
    void ReadVariables();
    // the sliders into the variables
    void WriteVariables();
    // the switches into the check buttons
    void ReadSwitches();
    // the check buttons into the switches
    void ApplySwitches();
    // whether all eight value sliders or all eight check buttons exist
    bool HasValueWidgets() const;
    bool HasSwitchButtons() const;
    // whether widget is one of the value sliders or one of the check buttons
    bool IsValueWidget(const zGuiWidget* w) const;
    bool IsSwitchButton(const zGuiWidget* w) const;
    // the global variable of v, null when the global context lacks it
    const zVariable* GetGlobal(Variable v) const;
    // whether the global context holds v with another type than t; such a variable is logged
    // (once per show) and neither read nor written
    bool HasForeignType(Variable v, zVariable::Type t);
    float ReadFloat(Variable v, float def);
    vector4 ReadVector(Variable v, const vector4& def);
    void WriteFloat(Variable v, float value);
    void WriteVector(Variable v, const vector4& value);

    zRef<zGuiHoriSliderGroup> refSaturate;
    zRef<zGuiColorSliderGroup> refBalance;
    zRef<zGuiHoriSliderGroup> refHdrIntensity;
    zRef<zGuiColorSliderGroup> refHdrBloomColor;
    zRef<zGuiHoriSliderGroup> refHdrThreshold;
    zRef<zGuiColorSliderGroup> refFogColor;
    zRef<zGuiHoriSliderGroup> refFogNear;
    zRef<zGuiHoriSliderGroup> refFogFar;
    zRef<zGuiCheckButton> refSwitches[NumSwitches];
    zVariable::Handle varHandles[NumVariables];
    // a variable of a foreign type was logged during this show
    bool typeReported[NumVariables];
};
