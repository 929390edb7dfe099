/*
 * Edits the direction and three colours of the scene's standard light through sliders. OnShow
 * reads the light into the members and builds the sliders from them; after that, slider events
 * flow the other way, from the widget into the member and on to the scene node. Angles are radians
 * in the members and the node but degrees on the sliders. The light and its transform are looked
 * up by path at each use and may be absent, in which case the window still works on its own
 * members.
 */
#include "gui/zguiscenecontrolwindow.h"

#include "gfx2/zshaderarg.h"
#include "gfx2/zshaderstate.h"
#include "gui/zguichildref.h"
#include "gui/zguiformlayout.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "mathlib/zmath.h"
#include "scene/zlightnode.h"
#include "scene/ztransformnode.h"
#include "zguilayoutmetrics.h"

z_implement_class(zguiscenecontrolwindow, zGuiSceneControlWindow, "zguiclientwindow", nullptr)

namespace
{
}

zGuiSceneControlWindow::zGuiSceneControlWindow() :
    refLightTransform("/usr/scene/default/stdlight"),
    refLight("/usr/scene/default/stdlight/l"),
    diffuse(1.0f, 1.0f, 1.0f, 1.0f),
    specular(1.0f, 1.0f, 1.0f, 1.0f),
    ambient(1.0f, 1.0f, 1.0f, 1.0f),
    lightAngles(0.0f, 0.0f, 0.0f)
{
}

zGuiSceneControlWindow::~zGuiSceneControlWindow()
{
}

//------------------------------------------------------------------------------
vector4 zGuiSceneControlWindow::ReadLightColor(zLightNode* light, int param)
{
    const zShaderState::Param p = static_cast<zShaderState::Param>(param);
    // The parameter must exist before its type can be asked for, and only a four-float argument
    // can be read as a colour.
    if (light->HasParam(p) && (zShaderArg::Float4 == light->GetShaderParams().GetArg(p).GetType()))
    {
        return light->GetVector(p);
    }
    LogPrintf("zGuiSceneControlWindow: light '%s' has no colour '%s', white is shown instead\n", light->GetFullName().Get(),
              zShaderState::ParamToString(p));
    return vector4(1.0f, 1.0f, 1.0f, 1.0f);
}

zGuiHoriSliderGroup* zGuiSceneControlWindow::NewAngleSlider(const char* name, const char* label, float minValue,
                                                            float maxValue, float value, float knobSize,
                                                            zGuiWidget* above)
{
    zGuiFormLayout* layout = this->refFormLayout.get();
    zGuiHoriSliderGroup* slider =
        static_cast<zGuiHoriSliderGroup*>(zKernelServer::Instance()->NewNoFail("zguihorislidergroup", name));
    z_assert(slider);
    slider->SetLeftText(label);
    // The group prints whole numbers unless told otherwise, so the angle is shown in full degrees
    // with the fraction cut off.
    slider->SetRightText("%d");
    slider->SetMinValue(minValue);
    slider->SetMaxValue(maxValue);
    slider->SetValue(value);
    // The slider inside the group does not exist until OnShow below, so these settings may come in
    // any order, but all before it.
    slider->SetKnobSize(knobSize);
    slider->SetIncrement(1.0f);
    slider->SetLeftWidth(0.3f);
    slider->SetRightWidth(0.15f);
    // Rows are chained from top to bottom; only the first one, with nothing above it, hangs on the
    // form itself.
    if (above)
    {
        layout->AttachWidget(slider, zGuiFormLayout::Top, above, zGuiLayoutMetrics::Gap);
    }
    else
    {
        layout->AttachForm(slider, zGuiFormLayout::Top, zGuiLayoutMetrics::Gap);
    }
    layout->AttachForm(slider, zGuiFormLayout::Left, zGuiLayoutMetrics::Gap);
    layout->AttachForm(slider, zGuiFormLayout::Right, zGuiLayoutMetrics::Gap);
    slider->OnShow();
    return slider;
}

zGuiColorSliderGroup* zGuiSceneControlWindow::NewColorGroup(const char* name, const vector4& color,
                                                            zGuiWidget* above)
{
    zGuiFormLayout* layout = this->refFormLayout.get();
    zGuiColorSliderGroup* group =
        static_cast<zGuiColorSliderGroup*>(zKernelServer::Instance()->NewNoFail("zguicolorslidergroup", name));
    z_assert(group);
    // The widget's name doubles as its visible label.
    group->SetLabelText(name);
    // Colour parts may go beyond 1, which allows a light brighter than plain white.
    group->SetMaxValue(10.0f);
    group->SetLeftWidth(0.3f);
    group->SetColor(color);
    layout->AttachWidget(group, zGuiFormLayout::Top, above, zGuiLayoutMetrics::Gap);
    layout->AttachForm(group, zGuiFormLayout::Left, zGuiLayoutMetrics::Gap);
    layout->AttachForm(group, zGuiFormLayout::Right, zGuiLayoutMetrics::Gap);
    group->OnShow();
    return group;
}

//------------------------------------------------------------------------------
void zGuiSceneControlWindow::OnShow()
{
    // Has to run first, because the form layout used for the sliders is fetched from the base
    // window's reference.
    zGuiClientWindow::OnShow();
    if (zLightNode* light = this->refLight.check())
    {
        this->diffuse = ReadLightColor(light, zShaderState::LightDiffuse);
        this->specular = ReadLightColor(light, zShaderState::LightSpecular);
        this->ambient = ReadLightColor(light, zShaderState::LightAmbient);
    }
    // Without the node the angles keep their last values, and the sliders start from those.
    if (zTransformNode* node = this->refLightTransform.check())
    {
        this->lightAngles = node->GetEuler();
    }

    zKernelServer* ks = zKernelServer::Instance();
    ks->PushCwd(this->refFormLayout.get());
    // The horizontal slider stands for the turn about y, the vertical one for the turn about x. An
    // angle of pi/2 in y starts the first slider at 90.
    zGuiHoriSliderGroup* hori = this->NewAngleSlider("LightHori", "Light Hori", 0.0f, 360.0f,
                                                     radians_to_degrees(this->lightAngles.y), 36.0f, nullptr);
    this->refLightHori.set(hori);
    zGuiHoriSliderGroup* vert = this->NewAngleSlider("LightVert", "Light Vert", -90.0f, 90.0f,
                                                     radians_to_degrees(this->lightAngles.x), 20.0f, hori);
    this->refLightVert.set(vert);
    // Each row needs the one above it as its anchor, so the order of creation is also the order on
    // screen.
    this->refDiffuse.set(this->NewColorGroup("Diffuse", this->diffuse, vert));
    this->refSpecular.set(this->NewColorGroup("Specular", this->specular, this->refDiffuse.get()));
    this->refAmbient.set(this->NewColorGroup("Ambient", this->ambient, this->refSpecular.get()));
    ks->PopCwd();

    this->SetTitle("Scene Control");
    const rectangle r(vector2(0.0f, 0.0f), vector2(0.4f, 0.3f));
    this->SetRect(r);
    this->UpdateLayout(r);
}

void zGuiSceneControlWindow::OnHide()
{
    // OnHide expects a completed OnShow: all five children must still be there.
    z_assert(this->refLightHori.isvalid());
    z_assert(this->refLightVert.isvalid());
    z_assert(this->refDiffuse.isvalid());
    z_assert(this->refSpecular.isvalid());
    z_assert(this->refAmbient.isvalid());
    zGuiReleaseChild(this->refLightHori);
    zGuiReleaseChild(this->refLightVert);
    zGuiReleaseChild(this->refDiffuse);
    zGuiReleaseChild(this->refSpecular);
    zGuiReleaseChild(this->refAmbient);
    zGuiClientWindow::OnHide();
}

//------------------------------------------------------------------------------
void zGuiSceneControlWindow::UpdateLightTransform()
{
    zTransformNode* node = this->refLightTransform.check();
    if (!node)
    {
        return;
    }
    // GetKnobValue is used because the stored value of a group waits for its next OnFrame and
    // could lag behind the event. The z angle is written as 0, so a roll set elsewhere is lost at
    // the first move.
    this->lightAngles = vector3(degrees_to_radians(this->refLightVert.get()->GetKnobValue()),
                                degrees_to_radians(this->refLightHori.get()->GetKnobValue()), 0.0f);
    node->SetEuler(this->lightAngles);
}

void zGuiSceneControlWindow::ApplyColor(zGuiColorSliderGroup* group, vector4& member, int param)
{
    // The member is updated even when the light is missing.
    member = group->GetColor();
    if (zLightNode* light = this->refLight.check())
    {
        light->SetVector(static_cast<zShaderState::Param>(param), member);
    }
}

void zGuiSceneControlWindow::OnEvent(const zGuiEvent& event)
{
    const zGuiWidget* w = event.GetWidget();
    // Events can arrive while OnShow is still creating the rows, and the get calls below need
    // references that are set.
    const bool complete = this->refLightHori.isvalid() && this->refLightVert.isvalid() &&
                          this->refDiffuse.isvalid() && this->refSpecular.isvalid() && this->refAmbient.isvalid();
    // the sliders' echo of the light's values (clamped to their ranges) is not the user's
    if (w && complete && !this->IsSettling() && (zGuiEvent::SliderChanged == event.GetType()))
    {
        // Both angles are written together, so either slider leads to the same update.
        if ((w == this->refLightHori.get()) || (w == this->refLightVert.get()))
        {
            this->UpdateLightTransform();
        }
        else if (w == this->refDiffuse.get())
        {
            this->ApplyColor(this->refDiffuse.get(), this->diffuse, zShaderState::LightDiffuse);
        }
        else if (w == this->refSpecular.get())
        {
            this->ApplyColor(this->refSpecular.get(), this->specular, zShaderState::LightSpecular);
        }
        else if (w == this->refAmbient.get())
        {
            this->ApplyColor(this->refAmbient.get(), this->ambient, zShaderState::LightAmbient);
        }
    }
    // The base window sees each event, including the slider changes handled above.
    zGuiClientWindow::OnEvent(event);
}
