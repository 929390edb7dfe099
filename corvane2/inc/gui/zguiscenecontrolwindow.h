#pragma once
//------------------------------------------------------------------------------
//  zGuiSceneControlWindow: a tool window ("Scene Control") that adjusts the
//  standard light of the viewer scene: its direction with two angle sliders
//  and its diffuse, specular and ambient colours with three colour slider
//  groups. Slider changes go straight into the light's transform node and
//  light node, which the window finds by their fixed paths each time it
//  needs them, so a viewer scene cleared and rebuilt meanwhile is found again.
//
//  Without the light the window still opens (white colours, angles 0) and
//  its sliders only change its own members. A light node that lacks one of
//  its colours shows white for that colour and logs a line: the light was
//  built by hand or by a broken script, which is no reason to stop.
//------------------------------------------------------------------------------
#include "gui/zguiclientwindow.h"
#include "gui/zguicolorslidergroup.h"
#include "gui/zguihorislidergroup.h"
#include "kernel/zref.h"
#include "mathlib/vector3.h"
#include "mathlib/vector4.h"

class zLightNode;
class zTransformNode;

class zGuiSceneControlWindow : public zGuiClientWindow
{
public:
    zGuiSceneControlWindow();
    ~zGuiSceneControlWindow() override;

    void OnShow() override;
    void OnHide() override;
    void OnEvent(const zGuiEvent& event) override;

    // writes the angle sliders' values, as (vertical, horizontal, 0) in radians, into the
    // light's transform node; nothing without the node
    void UpdateLightTransform();

    // the colours and angles last read from the light or set through the sliders
    const vector4& GetDiffuse() const { return this->diffuse; }
    const vector4& GetSpecular() const { return this->specular; }
    const vector4& GetAmbient() const { return this->ambient; }
    const vector3& GetLightAngles() const { return this->lightAngles; }

    // the children while shown, null otherwise
    zGuiHoriSliderGroup* GetLightHori() const { return this->refLightHori.get_unsafe(); }
    zGuiHoriSliderGroup* GetLightVert() const { return this->refLightVert.get_unsafe(); }
    zGuiColorSliderGroup* GetDiffuseGroup() const { return this->refDiffuse.get_unsafe(); }
    zGuiColorSliderGroup* GetSpecularGroup() const { return this->refSpecular.get_unsafe(); }
    zGuiColorSliderGroup* GetAmbientGroup() const { return this->refAmbient.get_unsafe(); }

private:
    // the light node's colour argument, or white (logged) when the node lacks it as a vector
    static vector4 ReadLightColor(zLightNode* light, int param);
    // an angle slider under the current object, attached below above (the form's top when null)
    zGuiHoriSliderGroup* NewAngleSlider(const char* name, const char* label, float minValue, float maxValue,
                                        float value, float knobSize, zGuiWidget* above);
    // a colour group under the current object, attached below above
    zGuiColorSliderGroup* NewColorGroup(const char* name, const vector4& color, zGuiWidget* above);
    // the group's colour into member and, when the light exists, into its argument param
    void ApplyColor(zGuiColorSliderGroup* group, vector4& member, int param);

    zRef<zGuiHoriSliderGroup> refLightHori;
    zRef<zGuiHoriSliderGroup> refLightVert;
    zRef<zGuiColorSliderGroup> refDiffuse;
    zRef<zGuiColorSliderGroup> refSpecular;
    zRef<zGuiColorSliderGroup> refAmbient;
    zAutoRef<zTransformNode> refLightTransform;  // "/usr/scene/default/stdlight"
    zAutoRef<zLightNode> refLight;               // "/usr/scene/default/stdlight/l"
    vector4 diffuse;
    vector4 specular;
    vector4 ambient;
    vector3 lightAngles;  // (vertical, horizontal, 0), radians
};
