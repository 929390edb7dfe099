/*
 * Shows sliders and check buttons that change global render variables and switches of the scene,
 * shadow, particle and character code. OnShow looks up the variable handles, builds the widgets
 * with Column and fills them from the current values; OnEvent then carries a user's change the
 * other way, and OnHide releases the widgets. VariableNames, varHandles and typeReported share one
 * index, as do SwitchButtons and refSwitches, so their orders must agree. The read and write
 * methods use the widget references without a test, so OnEvent checks them first.
 */
#include "gui/zguiadjustdisplaywindow.h"

#include "character/zcharacter2.h"
#include "gui/zguichildref.h"
#include "gui/zguiformlayout.h"
#include "gui/zguiserver.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "particle/zparticleserver2.h"
#include "scene/zsceneserver.h"
#include "shadow2/zshadowserver2.h"
#include "variable/zvariableserver.h"
#include "zguilayoutmetrics.h"

z_implement_class(zguiadjustdisplaywindow, zGuiAdjustDisplayWindow, "zguiclientwindow", nullptr)

namespace
{
// the window is as high as this many slider rows
constexpr float RowsHigh = 20.0f;

// Indexed by Variable, so a new name must stand where its enumerator does; a missing one would
// leave a null pointer in the array.
const char* const VariableNames[zGuiAdjustDisplayWindow::NumVariables] = {
    "Saturation", "Balance", "HdrBloomScale", "HdrBloomColor", "HdrBrightPassThreshold", "FogDistances", "FogColor",
};

// a renderer switch: its check button and how the window reads and sets it
struct SwitchButton
{
    const char* name;
    const char* text;
    // Plain function pointers, which the table's lambdas can become because they capture nothing.
    // A server is looked up at each call, so no pointer to it is kept.
    bool (*get)();
    void (*set)(bool on);
};
const SwitchButton SwitchButtons[zGuiAdjustDisplayWindow::NumSwitches] = {
    {"ShadowOnOff", "Shadows On / Off", [] { return zShadowServer2::Instance()->GetEnableShadows(); },
     [](bool on) { zShadowServer2::Instance()->SetEnableShadows(on); }},
    {"OcclusionOnOff", "Occlusion Culling On / Off", [] { return zSceneServer::Instance()->GetOcclusionQuery(); },
     [](bool on) { zSceneServer::Instance()->SetOcclusionQuery(on); }},
    {"ClipPlaneFencingOnOff", "Clipplane Fencing On / Off",
     [] { return zSceneServer::Instance()->GetClipPlaneFencing(); },
     [](bool on) { zSceneServer::Instance()->SetClipPlaneFencing(on); }},
    {"ObeyLightLinksOnOff", "Obey Light Links On / Off", [] { return zSceneServer::Instance()->GetObeyLightLinks(); },
     [](bool on) { zSceneServer::Instance()->SetObeyLightLinks(on); }},
    {"PerfGuiOnOff", "Performance GUI On / Off", [] { return zSceneServer::Instance()->GetPerfGuiEnabled(); },
     [](bool on) { zSceneServer::Instance()->SetPerfGuiEnabled(on); }},
    {"MaterialComplexityOnOff", "Material Complexity On / Off",
     [] { return zSceneServer::Instance()->GetRenderMaterialComplexity(); },
     [](bool on) { zSceneServer::Instance()->SetRenderMaterialComplexity(on); }},
    {"CharAnimOnOff", "Character Animation On / Off", [] { return zCharacter2::AnimationEnabled; },
     [](bool on) { zCharacter2::AnimationEnabled = on; }},
    {"ParticlesOnOff", "Particles On / Off", [] { return zParticleServer2::Instance()->IsEnabled(); },
     [](bool on) { zParticleServer2::Instance()->SetEnabled(on); }},
};

// Builds the window's column: each child under the one before, across the whole width.
class Column
{
public:
    // The layout is borrowed and must outlive the column. While previous is null, Add attaches to
    // the form's top edge.
    explicit Column(zGuiFormLayout* layout) : layout(layout), previous(nullptr) {}

    // The cast is unchecked, so TYPE must fit the class that className names. The name is
    // relative, so the caller must first make the intended parent the kernel's current directory.
    template<class TYPE> TYPE* New(const char* className, const char* name)
    {
        TYPE* w = static_cast<TYPE*>(zKernelServer::Instance()->NewNoFail(className, name));
        z_assert(w);
        return w;
    }

    // attached below the previous child and shown
    void Add(zGuiWidget* w)
    {
        if (this->previous)
        {
            this->layout->AttachWidget(w, zGuiFormLayout::Top, this->previous, zGuiLayoutMetrics::Gap);
        }
        else
        {
            this->layout->AttachForm(w, zGuiFormLayout::Top, zGuiLayoutMetrics::Gap);
        }
        this->layout->AttachForm(w, zGuiFormLayout::Left, zGuiLayoutMetrics::Gap);
        this->layout->AttachForm(w, zGuiFormLayout::Right, zGuiLayoutMetrics::Gap);
        w->OnShow();
        this->previous = w;
    }

    // rightText is the format for the current value, such as "%.2f", and SetValueAsFloat goes with
    // it, as a float format needs a float argument. The range is set here, before the caller gives
    // the slider a value.
    zGuiHoriSliderGroup* HoriSlider(const char* name, const char* leftText, const char* rightText, float minValue,
                                    float maxValue, float knobSize, float increment)
    {
        zGuiHoriSliderGroup* s = this->New<zGuiHoriSliderGroup>("zguihorislidergroup", name);
        s->SetLeftText(leftText);
        s->SetRightText(rightText);
        s->SetMinValue(minValue);
        s->SetMaxValue(maxValue);
        s->SetKnobSize(knobSize);
        s->SetIncrement(increment);
        s->SetLeftWidth(0.3f);
        s->SetRightWidth(0.1f);
        s->SetValueAsFloat(true);
        this->Add(s);
        return s;
    }

    zGuiColorSliderGroup* ColorSlider(const char* name, const char* labelText, float maxValue)
    {
        zGuiColorSliderGroup* s = this->New<zGuiColorSliderGroup>("zguicolorslidergroup", name);
        s->SetLabelText(labelText);
        s->SetLeftWidth(0.3f);
        s->SetRightWidth(0.1f);
        s->SetMaxValue(maxValue);
        this->Add(s);
        return s;
    }

    zGuiCheckButton* CheckButton(const SwitchButton& def, const vector2& buttonSize)
    {
        zGuiCheckButton* b = this->New<zGuiCheckButton>("zguicheckbutton", def.name);
        b->SetText(def.text);
        b->SetFont("GuiSmall");
        b->SetAlignment(zGuiTextLabel::Center);
        b->SetDefaultBrush("button_n");
        b->SetPressedBrush("button_p");
        b->SetHighlightBrush("button_h");
        // The minimum and maximum heights are equal, so the button keeps its brush's height, while
        // its width may grow to fill the column.
        b->SetMinSize(buttonSize);
        b->SetMaxSize(vector2(1.0f, buttonSize.y));
        this->Add(b);
        return b;
    }

private:
    zGuiFormLayout* layout;
    zGuiWidget* previous;
};
}

zGuiAdjustDisplayWindow::zGuiAdjustDisplayWindow()
{
    // No handle is usable until OnShow has looked it up by name.
    for (int i = 0; i < NumVariables; i++)
    {
        this->varHandles[i] = zVariable::InvalidHandle;
        this->typeReported[i] = false;
    }
}

zGuiAdjustDisplayWindow::~zGuiAdjustDisplayWindow()
{
}

const char* zGuiAdjustDisplayWindow::GetVariableName(Variable v)
{
    z_assert((v >= 0) && (v < NumVariables));
    return VariableNames[v];
}

//------------------------------------------------------------------------------
void zGuiAdjustDisplayWindow::OnShow()
{
    // The base class goes first, as refFormLayout is read below and nothing here creates it.
    zGuiClientWindow::OnShow();
    zVariableServer* vars = zVariableServer::Instance();
    for (int i = 0; i < NumVariables; i++)
    {
        // Looked up again at each showing, and typeReported is cleared with it, so a type mismatch
        // is logged at most once per variable and showing.
        this->varHandles[i] = vars->GetVariableHandleByName(VariableNames[i]);
        this->typeReported[i] = false;
    }
    this->SetTitle("Display Adjustments");
    const vector2 buttonSize = zGuiServer::Instance()->ComputeScreenSpaceBrushSize("button_n");
    zGuiFormLayout* layout = this->refFormLayout.get();
    zKernelServer* ks = zKernelServer::Instance();
    // New objects go under the current directory, so the layout is made current while the column
    // is built; the matching PopCwd below restores the old one.
    ks->PushCwd(layout);
    Column column(layout);
    zGuiHoriSliderGroup* saturate = column.HoriSlider("Saturate", "Saturate", "%.2f", 0.0f, 5.0f, 0.5f, 0.01f);
    // Only a starting value: ReadVariables replaces it before OnShow ends, with the variable's
    // value or 1.0.
    saturate->SetValue(0.0f);
    this->refSaturate.set(saturate);
    this->refBalance.set(column.ColorSlider("Balance", "Balance", 5.0f));
    this->refHdrIntensity.set(
        column.HoriSlider("HdrBloomIntensity", "HDR Intensity", "%.1f", 0.0f, 10.0f, 1.0f, 0.1f));
    this->refHdrBloomColor.set(column.ColorSlider("HdrBloomColor", "HDR Bloom Color", 1.0f));
    this->refHdrThreshold.set(
        column.HoriSlider("HdrBrightPassThresholdSlider", "HDR Threshold", "%.1f", 0.0f, 5.0f, 1.0f, 0.1f));
    this->refFogColor.set(column.ColorSlider("FogColor", "Fog Color", 1.0f));
    this->refFogNear.set(column.HoriSlider("FogNearSlider", "Fog Near", "%.1f", 0.1f, 1000.0f, 100.0f, 0.1f));
    this->refFogFar.set(column.HoriSlider("FogFarSlider", "Fog Far", "%.1f", 0.1f, 1000.0f, 100.0f, 0.1f));
    for (int i = 0; i < NumSwitches; i++)
    {
        this->refSwitches[i].set(column.CheckButton(SwitchButtons[i], buttonSize));
    }
    ks->PopCwd();

    // Both need every widget to exist, since they use the references without testing them.
    this->ReadVariables();
    this->ReadSwitches();
    // One row is a gap plus the slider's minimum height: with a gap of 0.005 and a height of
    // 0.025, 20 rows make the window 0.6 high. The width is fixed at 0.5.
    const float rowHeight = zGuiLayoutMetrics::Gap + saturate->GetMinSize().y;
    const rectangle r(vector2(0.0f, 0.0f), vector2(0.5f, RowsHigh * rowHeight));
    this->SetRect(r);
    this->UpdateLayout(r);
}

// The children are released before the base class hides the window. An event that still arrives is
// held back by HasValueWidgets and HasSwitchButtons once the references are no longer valid.
void zGuiAdjustDisplayWindow::OnHide()
{
    zGuiReleaseChild(this->refSaturate);
    zGuiReleaseChild(this->refBalance);
    zGuiReleaseChild(this->refHdrIntensity);
    zGuiReleaseChild(this->refHdrBloomColor);
    zGuiReleaseChild(this->refHdrThreshold);
    zGuiReleaseChild(this->refFogColor);
    zGuiReleaseChild(this->refFogNear);
    zGuiReleaseChild(this->refFogFar);
    for (zRef<zGuiCheckButton>& ref : this->refSwitches)
    {
        zGuiReleaseChild(ref);
    }
    zGuiClientWindow::OnHide();
}

void zGuiAdjustDisplayWindow::OnEvent(const zGuiEvent& event)
{
    const zGuiWidget* w = event.GetWidget();
    if (w)
    {
        // the sliders' echo of the variables (clamped to their ranges) is not the user's
        if ((zGuiEvent::SliderChanged == event.GetType()) && !this->IsSettling() && this->HasValueWidgets() &&
            this->IsValueWidget(w))
        {
            // One moved slider writes the whole set; FogDistances, for one, needs both fog
            // sliders.
            this->WriteVariables();
        }
        else if ((zGuiEvent::Action == event.GetType()) && this->HasSwitchButtons() && this->IsSwitchButton(w))
        {
            this->ApplySwitches();
        }
    }
    zGuiClientWindow::OnEvent(event);
}

//------------------------------------------------------------------------------
bool zGuiAdjustDisplayWindow::HasValueWidgets() const
{
    // All or nothing: WriteVariables reads each of these widgets, so one missing reference is
    // enough to hold it back.
    return this->refSaturate.isvalid() && this->refBalance.isvalid() && this->refHdrIntensity.isvalid() &&
           this->refHdrBloomColor.isvalid() && this->refHdrThreshold.isvalid() && this->refFogColor.isvalid() &&
           this->refFogNear.isvalid() && this->refFogFar.isvalid();
}

bool zGuiAdjustDisplayWindow::HasSwitchButtons() const
{
    for (const zRef<zGuiCheckButton>& ref : this->refSwitches)
    {
        if (!ref.isvalid())
        {
            return false;
        }
    }
    return true;
}

// Only addresses are compared and nothing is dereferenced, so get_unsafe will do even for a
// reference whose target is gone. w must not be null, or it would match an empty reference;
// OnEvent sees to that.
bool zGuiAdjustDisplayWindow::IsValueWidget(const zGuiWidget* w) const
{
    return (w == this->refSaturate.get_unsafe()) || (w == this->refBalance.get_unsafe()) ||
           (w == this->refHdrIntensity.get_unsafe()) || (w == this->refHdrBloomColor.get_unsafe()) ||
           (w == this->refHdrThreshold.get_unsafe()) || (w == this->refFogColor.get_unsafe()) ||
           (w == this->refFogNear.get_unsafe()) || (w == this->refFogFar.get_unsafe());
}

bool zGuiAdjustDisplayWindow::IsSwitchButton(const zGuiWidget* w) const
{
    for (const zRef<zGuiCheckButton>& ref : this->refSwitches)
    {
        if (w == ref.get_unsafe())
        {
            return true;
        }
    }
    return false;
}

//------------------------------------------------------------------------------
const zVariable* zGuiAdjustDisplayWindow::GetGlobal(Variable v) const
{
    return zVariableServer::Instance()->GetGlobalVariableContext().GetVariable(this->varHandles[v]);
}

// A variable that does not exist yet is not foreign: the writers go on to set it, and the readers
// check for null themselves and return their default.
bool zGuiAdjustDisplayWindow::HasForeignType(Variable v, zVariable::Type t)
{
    const zVariable* var = this->GetGlobal(v);
    if (!var || (t == var->GetType()))
    {
        return false;
    }
    // another part of the program (a render path's globals) made it with another type: the
    // window leaves it alone rather than fail on it
    if (!this->typeReported[v])
    {
        LogPrintf("zGuiAdjustDisplayWindow: global variable '%s' has type %d, not %d; left unchanged\n",
                  VariableNames[v], int(var->GetType()), int(t));
        // Without this mark each slider move would log the same line again, as WriteVariables
        // tries every variable.
        this->typeReported[v] = true;
    }
    return true;
}

// def is returned both for a missing variable and for one of another type.
float zGuiAdjustDisplayWindow::ReadFloat(Variable v, float def)
{
    const zVariable* var = this->GetGlobal(v);
    return (var && !this->HasForeignType(v, zVariable::Float)) ? var->GetFloat() : def;
}

vector4 zGuiAdjustDisplayWindow::ReadVector(Variable v, const vector4& def)
{
    const zVariable* var = this->GetGlobal(v);
    return (var && !this->HasForeignType(v, zVariable::Vector4)) ? var->GetVector4() : def;
}

void zGuiAdjustDisplayWindow::WriteFloat(Variable v, float value)
{
    if (!this->HasForeignType(v, zVariable::Float))
    {
        zVariableServer::Instance()->SetFloatVariable(this->varHandles[v], value);
    }
}

void zGuiAdjustDisplayWindow::WriteVector(Variable v, const vector4& value)
{
    if (!this->HasForeignType(v, zVariable::Vector4))
    {
        zVariableServer::Instance()->SetVectorVariable(this->varHandles[v], value);
    }
}

void zGuiAdjustDisplayWindow::ReadVariables()
{
    const vector4 one(1.0f, 1.0f, 1.0f, 1.0f);
    const vector4 zero(0.0f, 0.0f, 0.0f, 0.0f);
    // Read once for two sliders: x is the near distance and y the far one, the layout that
    // WriteVariables produces.
    const vector4 fogDistances = this->ReadVector(FogDistances, zero);
    this->refSaturate.get()->SetValue(this->ReadFloat(Saturation, 1.0f));
    this->refBalance.get()->SetColor(this->ReadVector(Balance, one));
    this->refHdrIntensity.get()->SetValue(this->ReadFloat(HdrBloomScale, 1.0f));
    this->refHdrBloomColor.get()->SetColor(this->ReadVector(HdrBloomColor, zero));
    this->refHdrThreshold.get()->SetValue(this->ReadFloat(HdrBrightPassThreshold, 1.0f));
    this->refFogColor.get()->SetColor(this->ReadVector(FogColor, zero));
    this->refFogNear.get()->SetValue(fogDistances.x);
    this->refFogFar.get()->SetValue(fogDistances.y);
}

void zGuiAdjustDisplayWindow::WriteVariables()
{
    this->WriteFloat(Saturation, this->refSaturate.get()->GetValue());
    this->WriteVector(Balance, this->refBalance.get()->GetColor());
    this->WriteFloat(HdrBloomScale, this->refHdrIntensity.get()->GetValue());
    this->WriteVector(HdrBloomColor, this->refHdrBloomColor.get()->GetColor());
    this->WriteFloat(HdrBrightPassThreshold, this->refHdrThreshold.get()->GetValue());
    vector4 fogColor = this->refFogColor.get()->GetColor();
    // The fourth component is written as 0 whatever the slider group returns.
    fogColor.w = 0.0f;
    this->WriteVector(FogColor, fogColor);
    const float fogNear = this->refFogNear.get()->GetValue();
    const float fogFar = this->refFogFar.get()->GetValue();
    // The last component is derived, so it must be written along with the distances: near 10 and
    // far 250 give (10, 250, 0, 240). ReadVariables takes back only x and y.
    this->WriteVector(FogDistances, vector4(fogNear, fogFar, 0.0f, fogFar - fogNear));
}

void zGuiAdjustDisplayWindow::ReadSwitches()
{
    for (int i = 0; i < NumSwitches; i++)
    {
        // The state comes from the renderer's present setting, so the buttons agree with it even
        // if it changed while the window was hidden.
        this->refSwitches[i].get()->SetState(SwitchButtons[i].get());
    }
}

void zGuiAdjustDisplayWindow::ApplySwitches()
{
    for (int i = 0; i < NumSwitches; i++)
    {
        // Called even where the state did not change, so each set function must bear being given
        // the value it already has.
        SwitchButtons[i].set(this->refSwitches[i].get()->GetState());
    }
}
