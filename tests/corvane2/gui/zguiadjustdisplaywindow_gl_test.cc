// The "Display Adjustments" tool window: its sixteen slider groups and check buttons, the
// render variables read (or their defaults) when it opens and written on each slider change,
// and the eight renderer switches read and applied.
#include "toolwindowfixture.h"

#include <functional>

#include "character/zcharacter2.h"
#include "gui/zguiadjustdisplaywindow.h"
#include "support/capturinglog.h"

using namespace guitest;

namespace
{
using Window = zGuiAdjustDisplayWindow;

// Gives the tests two views of the same setting: what a slider or button of the window shows, and
// what the global variable or renderer switch holds. Tests change one side and check the other.
class GuiAdjustDisplayTest : public ToolWindowTest
{
protected:
    // The frame lets the sliders take up their values and report them, and the events gathered so
    // far are then taken away, so a test starts from a settled window. A test that needs the state
    // before that first frame calls Open directly.
    Window* OpenWindow()
    {
        Window* w = this->Open<Window>("zguiadjustdisplaywindow");
        this->Frame();
        this->TakeEvents();
        return w;
    }

    // The name comes from the window itself, so test and window cannot disagree about which
    // variable is meant.
    zVariable::Handle Handle(Window::Variable v)
    {
        return this->vars->GetVariableHandleByName(Window::GetVariableName(v));
    }
    // the global variable, or null when the context lacks it
    const zVariable* Global(Window::Variable v)
    {
        // Most tests dereference the result straight away, which is valid only once the variable
        // has been set or a slider change has created it.
        return this->vars->GetGlobalVariableContext().GetVariable(this->Handle(v));
    }
    // as a user's move of the slider reports it
    void Changed(zGuiWidget* w)
    {
        // Only the event is sent; the slider keeps its value. Tests therefore call SetValue or
        // SetColor first, and the window picks up the new values when the event arrives.
        this->gui->PutEvent(zGuiEvent(w, zGuiEvent::SliderChanged));
    }
};

// The tolerance is absolute. Near 2000 neighbouring floats lie about 0.0001 apart, so for such fog
// distances this amounts to an exact comparison, while for colours it forgives rounding.
void ExpectVector(const vector4& expected, const vector4& actual, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(expected.x, actual.x, 1e-5f);
    EXPECT_NEAR(expected.y, actual.y, 1e-5f);
    EXPECT_NEAR(expected.z, actual.z, 1e-5f);
    EXPECT_NEAR(expected.w, actual.w, 1e-5f);
}

// each renderer switch as the window reaches it
struct SwitchAccess
{
    Window::Switch which;
    const char* button;
    const char* text;
    // The server is looked up at each call, not when the table is built, so the result is the live
    // state of the renderer and not the state of the button.
    std::function<bool()> get;
    std::function<void(bool)> set;
};

// The order of the entries matters: the layout test appends the buttons to its column in this
// order and expects each one to stand lower than the one before.
std::vector<SwitchAccess> Switches()
{
    return {
        {Window::Shadows, "ShadowOnOff", "Shadows On / Off",
         [] { return zShadowServer2::Instance()->GetEnableShadows(); },
         [](bool b) { zShadowServer2::Instance()->SetEnableShadows(b); }},
        {Window::OcclusionQuery, "OcclusionOnOff", "Occlusion Culling On / Off",
         [] { return zSceneServer::Instance()->GetOcclusionQuery(); },
         [](bool b) { zSceneServer::Instance()->SetOcclusionQuery(b); }},
        {Window::ClipPlaneFencing, "ClipPlaneFencingOnOff", "Clipplane Fencing On / Off",
         [] { return zSceneServer::Instance()->GetClipPlaneFencing(); },
         [](bool b) { zSceneServer::Instance()->SetClipPlaneFencing(b); }},
        {Window::ObeyLightLinks, "ObeyLightLinksOnOff", "Obey Light Links On / Off",
         [] { return zSceneServer::Instance()->GetObeyLightLinks(); },
         [](bool b) { zSceneServer::Instance()->SetObeyLightLinks(b); }},
        {Window::PerfGui, "PerfGuiOnOff", "Performance GUI On / Off",
         [] { return zSceneServer::Instance()->GetPerfGuiEnabled(); },
         [](bool b) { zSceneServer::Instance()->SetPerfGuiEnabled(b); }},
        {Window::MaterialComplexity, "MaterialComplexityOnOff", "Material Complexity On / Off",
         [] { return zSceneServer::Instance()->GetRenderMaterialComplexity(); },
         [](bool b) { zSceneServer::Instance()->SetRenderMaterialComplexity(b); }},
        {Window::CharacterAnimation, "CharAnimOnOff", "Character Animation On / Off",
         [] { return zCharacter2::AnimationEnabled; }, [](bool b) { zCharacter2::AnimationEnabled = b; }},
        {Window::Particles, "ParticlesOnOff", "Particles On / Off",
         [] { return zParticleServer2::Instance()->IsEnabled(); },
         [](bool b) { zParticleServer2::Instance()->SetEnabled(b); }},
    };
}
}

TEST_F(GuiAdjustDisplayTest, SlidersAndSwitchesStandInOneColumnTwentyRowsHigh)
{
    Window* w = this->OpenWindow();
    EXPECT_STREQ("Display Adjustments", w->GetTitle());
    const struct
    {
        zGuiHoriSliderGroup* group;
        const char* name;
        const char* left;
        // For the slider groups this is the number format of the value, such as "%.2f", so the
        // check compares the format and not a formatted number.
        const char* right;
        float minValue, maxValue, knobSize, increment;
    } horis[] = {
        {w->GetSaturateSlider(), "Saturate", "Saturate", "%.2f", 0.0f, 5.0f, 0.5f, 0.01f},
        {w->GetHdrIntensitySlider(), "HdrBloomIntensity", "HDR Intensity", "%.1f", 0.0f, 10.0f, 1.0f, 0.1f},
        {w->GetHdrThresholdSlider(), "HdrBrightPassThresholdSlider", "HDR Threshold", "%.1f", 0.0f, 5.0f, 1.0f,
         0.1f},
        {w->GetFogNearSlider(), "FogNearSlider", "Fog Near", "%.1f", 0.1f, 1000.0f, 100.0f, 0.1f},
        {w->GetFogFarSlider(), "FogFarSlider", "Fog Far", "%.1f", 0.1f, 1000.0f, 100.0f, 0.1f},
    };
    for (const auto& h : horis)
    {
        SCOPED_TRACE(h.name);
        ASSERT_NE(nullptr, h.group);
        EXPECT_STREQ(h.name, h.group->GetName());
        EXPECT_STREQ(h.left, h.group->GetLeftText());
        EXPECT_STREQ(h.right, h.group->GetRightText());
        EXPECT_FLOAT_EQ(h.minValue, h.group->GetMinValue());
        EXPECT_FLOAT_EQ(h.maxValue, h.group->GetMaxValue());
        EXPECT_FLOAT_EQ(h.knobSize, h.group->GetKnobSize());
        EXPECT_FLOAT_EQ(h.increment, h.group->GetIncrement());
        EXPECT_FLOAT_EQ(0.3f, h.group->GetLeftWidth());
        EXPECT_FLOAT_EQ(0.1f, h.group->GetRightWidth());
        EXPECT_TRUE(h.group->GetValueAsFloat());
    }
    const struct
    {
        zGuiColorSliderGroup* group;
        const char* name;
        const char* label;
        // Balance reaches 5 because it can scale a channel up, while the two plain colours end at
        // 1.
        float maxValue;
    } colors[] = {
        {w->GetBalanceSlider(), "Balance", "Balance", 5.0f},
        {w->GetHdrBloomColorSlider(), "HdrBloomColor", "HDR Bloom Color", 1.0f},
        {w->GetFogColorSlider(), "FogColor", "Fog Color", 1.0f},
    };
    for (const auto& c : colors)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(nullptr, c.group);
        EXPECT_STREQ(c.name, c.group->GetName());
        EXPECT_STREQ(c.label, c.group->GetLabelText());
        EXPECT_FLOAT_EQ(c.maxValue, c.group->GetMaxValue());
        EXPECT_FLOAT_EQ(0.3f, c.group->GetLeftWidth());
        EXPECT_FLOAT_EQ(0.1f, c.group->GetRightWidth());
    }
    // top to bottom in the order of the table
    std::vector<zGuiWidget*> column = {w->GetSaturateSlider(),   w->GetBalanceSlider(),
                                       w->GetHdrIntensitySlider(), w->GetHdrBloomColorSlider(),
                                       w->GetHdrThresholdSlider(), w->GetFogColorSlider(),
                                       w->GetFogNearSlider(),     w->GetFogFarSlider()};
    for (const SwitchAccess& s : Switches())
    {
        zGuiCheckButton* b = w->GetSwitchButton(s.which);
        // A missing button ends the test here, before the lines below dereference it.
        ASSERT_NE(nullptr, b) << s.button;
        EXPECT_STREQ(s.button, b->GetName());
        EXPECT_STREQ(s.text, b->GetText());
        EXPECT_STREQ("GuiSmall", b->GetFont());
        EXPECT_STREQ("button_n", b->GetDefaultBrush());
        column.push_back(b);
    }
    // Starts at 1 because each widget is compared with its predecessor: eight sliders and eight
    // buttons give fifteen comparisons. Screen y grows downwards, so a larger top edge means
    // further down.
    for (size_t i = 1; i < column.size(); i++)
    {
        EXPECT_GT(column[i]->GetScreenSpaceRect().lo.y, column[i - 1]->GetScreenSpaceRect().lo.y)
            << column[i]->GetName() << " below " << column[i - 1]->GetName();
    }
    const rectangle r = w->GetRect();
    EXPECT_FLOAT_EQ(0.0f, r.lo.x);
    EXPECT_FLOAT_EQ(0.0f, r.lo.y);
    EXPECT_FLOAT_EQ(0.5f, r.hi.x);
    // The height is derived from the slider's own minimum height plus a gap of 0.005 per row, so
    // it follows the font. With a minimum of 0.025, for instance, the window would be 20 * 0.03 =
    // 0.6 of the screen high.
    EXPECT_NEAR(20.0f * (0.005f + w->GetSaturateSlider()->GetMinSize().y), r.hi.y, 1e-5f);
}

TEST_F(GuiAdjustDisplayTest, MissingVariablesShowTheirDefaultsAndTheFirstChangeMakesThem)
{
    // Opened without OpenWindow, since its frame would already clamp the fog sliders and hide the
    // raw defaults checked below.
    Window* w = this->Open<Window>("zguiadjustdisplaywindow");
    EXPECT_FLOAT_EQ(1.0f, w->GetSaturateSlider()->GetValue());
    ExpectVector(vector4(1.0f, 1.0f, 1.0f, 1.0f), w->GetBalanceSlider()->GetColor(), "balance");
    EXPECT_FLOAT_EQ(1.0f, w->GetHdrIntensitySlider()->GetValue());
    ExpectVector(vector4(0.0f, 0.0f, 0.0f, 0.0f), w->GetHdrBloomColorSlider()->GetColor(), "bloom colour");
    EXPECT_FLOAT_EQ(1.0f, w->GetHdrThresholdSlider()->GetValue());
    ExpectVector(vector4(0.0f, 0.0f, 0.0f, 0.0f), w->GetFogColorSlider()->GetColor(), "fog colour");
    // below the fog sliders' minimum of 0.1
    EXPECT_FLOAT_EQ(0.0f, w->GetFogNearSlider()->GetValue());
    EXPECT_FLOAT_EQ(0.0f, w->GetFogFarSlider()->GetValue());
    // Showing a default must not create the variable, so each one still has to be absent from the
    // global context.
    for (int v = 0; v < Window::NumVariables; v++)
    {
        EXPECT_EQ(nullptr, this->Global(Window::Variable(v))) << Window::GetVariableName(Window::Variable(v));
    }
    // in the next frame the sliders take the values (the fog sliders clamp theirs to 0.1) and
    // report them: that is no change of the user's, and opening the window makes no variable
    this->Frame();
    // The second frame leaves time for a report posted during the first one to be handled, so a
    // late write would show up too.
    this->Frame();
    for (int v = 0; v < Window::NumVariables; v++)
    {
        EXPECT_EQ(nullptr, this->Global(Window::Variable(v))) << Window::GetVariableName(Window::Variable(v));
    }
    // the first change makes them all, with what the sliders show
    this->Changed(w->GetSaturateSlider());
    EXPECT_FLOAT_EQ(1.0f, this->Global(Window::Saturation)->GetFloat());
    ExpectVector(vector4(1.0f, 1.0f, 1.0f, 1.0f), this->Global(Window::Balance)->GetVector4(), "balance");
    // Both distances were clamped from 0 to 0.1, and the range in w is far minus near, 0.1 - 0.1 =
    // 0.
    ExpectVector(vector4(0.1f, 0.1f, 0.0f, 0.0f), this->Global(Window::FogDistances)->GetVector4(),
                 "fog distances");
}

TEST_F(GuiAdjustDisplayTest, VariablesOfTheGlobalContextAreShownWhenItOpens)
{
    // All seven are set before the window opens, to values that differ from the defaults and lie
    // inside the slider ranges. Neither a default nor clamping can then pass for a value that was
    // read.
    this->vars->SetFloatVariable(this->Handle(Window::Saturation), 2.5f);
    this->vars->SetVectorVariable(this->Handle(Window::Balance), vector4(2.0f, 1.0f, 0.5f, 1.0f));
    this->vars->SetFloatVariable(this->Handle(Window::HdrBloomScale), 4.0f);
    this->vars->SetVectorVariable(this->Handle(Window::HdrBloomColor), vector4(0.5f, 0.25f, 0.0f, 1.0f));
    this->vars->SetFloatVariable(this->Handle(Window::HdrBrightPassThreshold), 0.7f);
    // One vector feeds two sliders: x is the near distance and y the far one. The w component
    // holds the range, 250 - 10 = 240, and has no slider of its own.
    this->vars->SetVectorVariable(this->Handle(Window::FogDistances), vector4(10.0f, 250.0f, 0.0f, 240.0f));
    this->vars->SetVectorVariable(this->Handle(Window::FogColor), vector4(0.2f, 0.4f, 0.8f, 0.0f));
    Window* w = this->OpenWindow();
    EXPECT_FLOAT_EQ(2.5f, w->GetSaturateSlider()->GetValue());
    ExpectVector(vector4(2.0f, 1.0f, 0.5f, 1.0f), w->GetBalanceSlider()->GetColor(), "balance");
    EXPECT_FLOAT_EQ(4.0f, w->GetHdrIntensitySlider()->GetValue());
    ExpectVector(vector4(0.5f, 0.25f, 0.0f, 1.0f), w->GetHdrBloomColorSlider()->GetColor(), "bloom colour");
    EXPECT_FLOAT_EQ(0.7f, w->GetHdrThresholdSlider()->GetValue());
    ExpectVector(vector4(0.2f, 0.4f, 0.8f, 0.0f), w->GetFogColorSlider()->GetColor(), "fog colour");
    EXPECT_FLOAT_EQ(10.0f, w->GetFogNearSlider()->GetValue());
    EXPECT_FLOAT_EQ(250.0f, w->GetFogFarSlider()->GetValue());
}

TEST_F(GuiAdjustDisplayTest, ASliderChangeWritesAllSevenVariables)
{
    Window* w = this->OpenWindow();
    // No frame runs between these calls and the event, so the values are taken from the sliders as
    // set here.
    w->GetSaturateSlider()->SetValue(0.5f);
    w->GetHdrIntensitySlider()->SetValue(3.0f);
    w->GetHdrThresholdSlider()->SetValue(2.0f);
    w->GetFogNearSlider()->SetValue(20.0f);
    w->GetFogFarSlider()->SetValue(300.0f);
    w->GetFogColorSlider()->SetColor(vector4(0.5f, 0.5f, 1.0f, 1.0f));
    // A single event from one slider is enough: the window writes what all its sliders show, not
    // just the sender's value.
    this->Changed(w->GetFogFarSlider());
    EXPECT_FLOAT_EQ(0.5f, this->Global(Window::Saturation)->GetFloat());
    // Balance and bloom colour were not touched, so their defaults go out with the rest.
    ExpectVector(vector4(1.0f, 1.0f, 1.0f, 1.0f), this->Global(Window::Balance)->GetVector4(), "balance");
    EXPECT_FLOAT_EQ(3.0f, this->Global(Window::HdrBloomScale)->GetFloat());
    ExpectVector(vector4(0.0f, 0.0f, 0.0f, 0.0f), this->Global(Window::HdrBloomColor)->GetVector4(), "bloom");
    EXPECT_FLOAT_EQ(2.0f, this->Global(Window::HdrBrightPassThreshold)->GetFloat());
    // the fog colour goes out with alpha 0, the distances with the range in w
    ExpectVector(vector4(0.5f, 0.5f, 1.0f, 0.0f), this->Global(Window::FogColor)->GetVector4(), "fog colour");
    // The range is worked out on writing: 300 - 20 = 280.
    ExpectVector(vector4(20.0f, 300.0f, 0.0f, 280.0f), this->Global(Window::FogDistances)->GetVector4(),
                 "fog distances");
}

TEST_F(GuiAdjustDisplayTest, EventsFromOtherWidgetsWriteNothing)
{
    Window* w = this->OpenWindow();
    // Set after opening, so the slider still shows its default of 1. A write set off by any event
    // below would replace 4.5 with 1 and be noticed.
    this->vars->SetFloatVariable(this->Handle(Window::Saturation), 4.5f);
    // The foreign widget carries the same name as the saturation slider, so a window that told
    // senders apart by name would be caught out.
    zGuiWidget* other = this->NewWidget(this->NewWindow(rectangle(vector2(0.6f, 0.6f), vector2(0.9f, 0.9f))),
                                        "Saturate", rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)));
    // Three near misses in turn: the right event from a foreign widget, the right event from the
    // window itself, and the wrong event from the right slider.
    this->Changed(other);
    this->Changed(w);
    this->gui->PutEvent(zGuiEvent(w->GetSaturateSlider(), zGuiEvent::Action));
    EXPECT_FLOAT_EQ(4.5f, this->Global(Window::Saturation)->GetFloat());
    const bool shadows = this->shadow->GetEnableShadows();
    this->gui->PutEvent(zGuiEvent(other, zGuiEvent::Action));
    // The button is set against the renderer first; if the wrong event did apply it, the switch
    // would flip and the check below would fail.
    w->GetSwitchButton(Window::Shadows)->SetState(!shadows);
    this->Changed(w->GetSwitchButton(Window::Shadows));
    EXPECT_EQ(shadows, this->shadow->GetEnableShadows()) << "a SliderChanged of a check button applies nothing";
}

TEST_F(GuiAdjustDisplayTest, TheCheckButtonsShowAndSwitchTheRendererFeatures)
{
    const std::vector<SwitchAccess> switches = Switches();
    // every switch away from its start, so the window shows what it reads
    std::vector<bool> start;
    for (const SwitchAccess& s : switches)
    {
        // Here "start" is the state at the time the window opens, the opposite of what the
        // renderer had before. A button that merely showed a fixed initial state would therefore
        // be found out.
        start.push_back(!s.get());
        s.set(start.back());
    }
    Window* w = this->OpenWindow();
    for (size_t i = 0; i < switches.size(); i++)
    {
        EXPECT_EQ(start[i], w->GetSwitchButton(switches[i].which)->GetState()) << switches[i].button;
    }
    // a click on one toggles that feature alone
    for (size_t i = 0; i < switches.size(); i++)
    {
        SCOPED_TRACE(switches[i].button);
        this->ClickOn(w->GetSwitchButton(switches[i].which));
        // All switches are checked after each click, not just the clicked one, so a button wired
        // to a second feature is caught as well.
        for (size_t k = 0; k < switches.size(); k++)
        {
            // Clicks add up and are not undone. After the click with i = 2, entries 0 to 2 are
            // inverted and 3 to 7 still have their opening state.
            EXPECT_EQ(k <= i ? !start[k] : start[k], switches[k].get()) << switches[k].button;
        }
    }
}

TEST_F(GuiAdjustDisplayTest, ParticlesSwitchedOffStayOffWhenTheWindowOpensAgain)
{
    // The click toggles, so the test means something only if particles are on at the beginning.
    ASSERT_TRUE(this->particles->IsEnabled());
    Window* w = this->OpenWindow();
    this->ClickOn(w->GetSwitchButton(Window::Particles));
    EXPECT_FALSE(this->particles->IsEnabled()) << "at once";
    w->Close();
    this->Settle();
    // Makes sure the first window is really gone, so the state read below comes from a newly
    // opened window and not from a button that kept it. The old pointer is not used after this.
    ASSERT_TRUE(this->WindowsOf("zguiadjustdisplaywindow").empty());
    Window* again = this->OpenWindow();
    EXPECT_FALSE(again->GetSwitchButton(Window::Particles)->GetState());
}

TEST_F(GuiAdjustDisplayTest, AVariableOfAnotherTypeIsLoggedShownAsDefaultAndLeftAlone)
{
    // The handler is a local object that the kernel points to, so it must be detached before the
    // test returns. The checks in between are all EXPECT, which carry on after a failure and so
    // reach the detaching call at the end.
    testenv::CapturingLog log;
    this->ks->SetLogHandler(&log);
    // A vector is stored where the window expects a float. The handler is already in place,
    // because the message is logged while the window opens.
    this->vars->SetVectorVariable(this->Handle(Window::Saturation), vector4(9.0f, 9.0f, 9.0f, 9.0f));
    Window* w = this->OpenWindow();
    EXPECT_TRUE(log.Contains("'Saturation'")) << log.text;
    EXPECT_FLOAT_EQ(1.0f, w->GetSaturateSlider()->GetValue());
    // 3 is a valid slider value and differs from both the default and the stored 9, so the check
    // below shows that the change was not written over the vector.
    w->GetSaturateSlider()->SetValue(3.0f);
    this->Changed(w->GetSaturateSlider());
    ExpectVector(vector4(9.0f, 9.0f, 9.0f, 9.0f), this->Global(Window::Saturation)->GetVector4(), "kept");
    // the others are written as usual
    EXPECT_NE(nullptr, this->Global(Window::HdrBloomScale));
    this->ks->SetLogHandler(nullptr);
}

// The fog sliders clamp 0.05 to their minimum of 0.1 and the saturation 9 to 5, and report that
// in their first frame: opening the window rewrites no variable.
TEST_F(GuiAdjustDisplayTest, OpeningChangesNoVariableUntilASliderIsMoved)
{
    // Each value lies outside its slider's range: 9 is above 5, 0.05 below 0.1 and 2000 above
    // 1000. Writing back the clamped values would leave 5 and (0.1, 1000, 0, 999.9), which the
    // checks would notice.
    this->vars->SetFloatVariable(this->Handle(Window::Saturation), 9.0f);
    this->vars->SetVectorVariable(this->Handle(Window::FogDistances), vector4(0.05f, 2000.0f, 0.0f, 1999.95f));
    Window* w = this->OpenWindow();
    // One frame has already run in OpenWindow; this further one catches a write that comes late.
    this->Frame();
    EXPECT_FLOAT_EQ(9.0f, this->Global(Window::Saturation)->GetFloat());
    ExpectVector(vector4(0.05f, 2000.0f, 0.0f, 1999.95f), this->Global(Window::FogDistances)->GetVector4(),
                 "fog distances");
    // Balance was never set, so its absence shows that opening did not create the missing
    // variables either.
    EXPECT_EQ(nullptr, this->Global(Window::Balance));

    // The other half of the rule: once a slider change is reported, writing works, and the
    // out-of-range 9 gives way to 2.
    w->GetSaturateSlider()->SetValue(2.0f);
    this->Changed(w->GetSaturateSlider());
    EXPECT_FLOAT_EQ(2.0f, this->Global(Window::Saturation)->GetFloat());
}
