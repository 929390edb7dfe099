// Scene control windows over the viewer scene's standard light: the sliders read from the light
// when shown, angle sliders written into the light's transform as radians, colour groups
// written into the light's colours unchanged (up to 10), the window without a light, and a
// light lacking a colour.
#include "viewerwindowfixture.h"

#include <cmath>
#include <string>

#include "d3d9resourcefixture.h"
#include "gfx2/zshaderstate.h"
#include "gui/zguiscenecontrolwindow.h"
#include "mathlib/zmath.h"
#include "scene/zlightnode.h"
#include "scene/ztransformnode.h"

using namespace guitest;

namespace
{
class GuiSceneControlWindowTest : public ViewerWindowTest
{
protected:
    // the standard light with the three colours, at the Euler angles (degrees)
    void BuildLight(const vector4& diffuse, const vector4& specular, const vector4& ambient, const vector3& euler)
    {
        this->transform = static_cast<zTransformNode*>(this->ks->New("ztransformnode", "/usr/scene/default/stdlight"));
        this->transform->SetEuler(vector3(degrees_to_radians(euler.x), degrees_to_radians(euler.y), 0.0f));
        this->light = static_cast<zLightNode*>(this->ks->New("zlightnode", "/usr/scene/default/stdlight/l"));
        this->light->SetVector(zShaderState::LightDiffuse, diffuse);
        this->light->SetVector(zShaderState::LightSpecular, specular);
        this->light->SetVector(zShaderState::LightAmbient, ambient);
    }

    // opened as the dock's button opens it, with one frame for its controls to settle
    zGuiSceneControlWindow* OpenWindow()
    {
        auto* w = this->Open<zGuiSceneControlWindow>("zguiscenecontrolwindow");
        this->Frame();
        return w;
    }

    // moves a slider group's knob to value and lets the slider report it
    void MoveSlider(zGuiHoriSliderGroup* group, float value)
    {
        group->GetSlider()->SetVisibleRangeStart(value - group->GetMinValue());
        this->Post(group->GetSlider(), zGuiEvent::SliderChanged);
    }

    // moves a colour group's intensity slider to intensity and lets it report it
    void MoveIntensity(zGuiColorSliderGroup* group, float intensity)
    {
        group->GetSlider()->SetVisibleRangeStart(intensity);
        this->Post(group->GetSlider(), zGuiEvent::SliderChanged);
    }

    zTransformNode* transform = nullptr;
    zLightNode* light = nullptr;
};
}

TEST_F(GuiSceneControlWindowTest, ShowsTheLightsColoursAndAnglesAndBuildsItsSliders)
{
    this->BuildLight(vector4(0.8f, 0.4f, 0.2f, 1.0f), vector4(0.5f, 0.5f, 0.5f, 1.0f),
                     vector4(0.1f, 0.2f, 0.3f, 1.0f), vector3(30.0f, 120.0f, 0.0f));
    auto* w = this->OpenWindow();
    EXPECT_STREQ("Scene Control", w->GetTitle());
    EXPECT_FLOAT_EQ(0.4f, w->GetRect().hi.x - w->GetRect().lo.x);
    EXPECT_FLOAT_EQ(0.3f, w->GetRect().hi.y - w->GetRect().lo.y);

    zGuiHoriSliderGroup* hori = w->GetLightHori();
    zGuiHoriSliderGroup* vert = w->GetLightVert();
    ASSERT_TRUE(hori && vert);
    EXPECT_STREQ("Light Hori", hori->GetLeftText());
    EXPECT_STREQ("%d", hori->GetRightText());
    EXPECT_FLOAT_EQ(0.0f, hori->GetMinValue());
    EXPECT_FLOAT_EQ(360.0f, hori->GetMaxValue());
    EXPECT_NEAR(120.0f, hori->GetValue(), 1e-3f);
    EXPECT_STREQ("Light Vert", vert->GetLeftText());
    EXPECT_FLOAT_EQ(-90.0f, vert->GetMinValue());
    EXPECT_FLOAT_EQ(90.0f, vert->GetMaxValue());
    EXPECT_NEAR(30.0f, vert->GetValue(), 1e-3f);
    // the angle sliders stand one above the other, the colours below them
    EXPECT_LT(hori->GetRect().hi.y, vert->GetRect().lo.y);
    EXPECT_LT(vert->GetRect().hi.y, w->GetDiffuseGroup()->GetRect().lo.y);

    const struct
    {
        zGuiColorSliderGroup* group;
        const char* label;
        vector4 color;
    } groups[] = {{w->GetDiffuseGroup(), "Diffuse", vector4(0.8f, 0.4f, 0.2f, 1.0f)},
                  {w->GetSpecularGroup(), "Specular", vector4(0.5f, 0.5f, 0.5f, 1.0f)},
                  {w->GetAmbientGroup(), "Ambient", vector4(0.1f, 0.2f, 0.3f, 1.0f)}};
    for (const auto& g : groups)
    {
        ASSERT_NE(nullptr, g.group) << g.label;
        EXPECT_STREQ(g.label, g.group->GetLabelText());
        EXPECT_FLOAT_EQ(10.0f, g.group->GetMaxValue()) << g.label;
        ExpectColor(g.color, g.group->GetColor(), g.label);
    }
    ExpectColor(vector4(0.8f, 0.4f, 0.2f, 1.0f), w->GetDiffuse(), "diffuse member");
}

TEST_F(GuiSceneControlWindowTest, AngleSlidersTurnTheLightByEulerAnglesInRadians)
{
    this->BuildLight(vector4(1, 1, 1, 1), vector4(1, 1, 1, 1), vector4(1, 1, 1, 1), vector3(0, 0, 0));
    auto* w = this->OpenWindow();
    this->MoveSlider(w->GetLightVert(), 45.0f);
    this->MoveSlider(w->GetLightHori(), 90.0f);
    const vector3 expected(float(M_PI) / 4.0f, float(M_PI) / 2.0f, 0.0f);
    const vector3& euler = this->transform->GetEuler();
    EXPECT_NEAR(expected.x, euler.x, 1e-5f);
    EXPECT_NEAR(expected.y, euler.y, 1e-5f);
    EXPECT_FLOAT_EQ(0.0f, euler.z);
    EXPECT_NEAR(expected.y, w->GetLightAngles().y, 1e-5f);
    // the transform's matrix follows the new angles: it is no longer the identity
    const matrix44& m = this->transform->GetTransform();
    float change = 0.0f;
    for (int row = 0; row < 3; row++)
    {
        for (int col = 0; col < 3; col++)
        {
            change += std::fabs(m.m[row][col] - ((row == col) ? 1.0f : 0.0f));
        }
    }
    EXPECT_GT(change, 1.0f);
}

TEST_F(GuiSceneControlWindowTest, ColourGroupsWriteTheirColourIntoTheLightUnchangedUpToTen)
{
    this->BuildLight(vector4(0.5f, 0.25f, 1.0f, 1.0f), vector4(1.0f, 0.5f, 0.5f, 1.0f),
                     vector4(0.2f, 0.2f, 0.4f, 1.0f), vector3(0, 0, 0));
    auto* w = this->OpenWindow();
    const struct
    {
        zGuiColorSliderGroup* group;
        zShaderState::Param param;
        float intensity;
        vector4 expected;  // the base colour times the intensity
        const vector4& (zGuiSceneControlWindow::*member)() const;
    } cases[] = {
        {w->GetDiffuseGroup(), zShaderState::LightDiffuse, 7.5f, vector4(3.75f, 1.875f, 7.5f, 1.0f),
         &zGuiSceneControlWindow::GetDiffuse},
        {w->GetSpecularGroup(), zShaderState::LightSpecular, 10.0f, vector4(10.0f, 5.0f, 5.0f, 1.0f),
         &zGuiSceneControlWindow::GetSpecular},
        {w->GetAmbientGroup(), zShaderState::LightAmbient, 0.5f, vector4(0.25f, 0.25f, 0.5f, 1.0f),
         &zGuiSceneControlWindow::GetAmbient},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(zShaderState::ParamToString(c.param));
        this->MoveIntensity(c.group, c.intensity);
        ExpectColor(c.expected, this->light->GetVector(c.param), "light");
        ExpectColor(c.expected, (w->*c.member)(), "window");
    }
}

TEST_F(GuiSceneControlWindowTest, ReopeningShowsWhatAScriptChangedMeanwhile)
{
    this->BuildLight(vector4(1, 1, 1, 1), vector4(1, 1, 1, 1), vector4(1, 1, 1, 1), vector3(0, 0, 0));
    auto* w = this->OpenWindow();
    w->Hide();
    EXPECT_EQ(nullptr, w->GetLightHori());
    EXPECT_EQ(nullptr, w->GetDiffuseGroup());
    this->Run("/usr/scene/default/stdlight/l.setvector LightDiffuse 2 1 0 1");
    this->Run("/usr/scene/default/stdlight.seteuler -30 200 0");
    w->Show();
    ExpectColor(vector4(2.0f, 1.0f, 0.0f, 1.0f), w->GetDiffuseGroup()->GetColor(), "diffuse");
    EXPECT_NEAR(-30.0f, w->GetLightVert()->GetValue(), 1e-3f);
    EXPECT_NEAR(200.0f, w->GetLightHori()->GetValue(), 1e-3f);
}

TEST_F(GuiSceneControlWindowTest, WithoutALightItOpensWhiteAtZeroAndChangesOnlyItself)
{
    auto* w = this->OpenWindow();
    ExpectColor(vector4(1, 1, 1, 1), w->GetDiffuseGroup()->GetColor(), "diffuse");
    ExpectColor(vector4(1, 1, 1, 1), w->GetAmbient(), "ambient");
    EXPECT_FLOAT_EQ(0.0f, w->GetLightHori()->GetValue());
    EXPECT_FLOAT_EQ(0.0f, w->GetLightVert()->GetValue());
    this->MoveIntensity(w->GetSpecularGroup(), 3.0f);
    ExpectColor(vector4(3, 3, 3, 1), w->GetSpecular(), "specular");
    this->MoveSlider(w->GetLightHori(), 10.0f);
    EXPECT_EQ(nullptr, this->ks->Lookup("/usr/scene/default/stdlight"));

    // the light appears later: the next change reaches it
    this->BuildLight(vector4(1, 1, 1, 1), vector4(1, 1, 1, 1), vector4(1, 1, 1, 1), vector3(0, 0, 0));
    this->MoveIntensity(w->GetAmbientGroup(), 2.0f);
    ExpectColor(vector4(2, 2, 2, 1), this->light->GetVector(zShaderState::LightAmbient), "ambient");
}

TEST_F(GuiSceneControlWindowTest, ALightLackingAColourShowsWhiteForItAndSaysSo)
{
    this->transform = static_cast<zTransformNode*>(this->ks->New("ztransformnode", "/usr/scene/default/stdlight"));
    this->light = static_cast<zLightNode*>(this->ks->New("zlightnode", "/usr/scene/default/stdlight/l"));
    this->light->SetVector(zShaderState::LightDiffuse, vector4(0.5f, 0.5f, 0.0f, 1.0f));
    // the ambient colour set as a single float: present, but no colour
    this->light->SetFloat(zShaderState::LightAmbient, 0.5f);
    d3d9rsrc::RecordingLog log;
    this->ks->SetLogHandler(&log);
    auto* w = this->OpenWindow();
    this->ks->SetLogHandler(nullptr);
    ExpectColor(vector4(0.5f, 0.5f, 0.0f, 1.0f), w->GetDiffuse(), "diffuse");
    ExpectColor(vector4(1, 1, 1, 1), w->GetSpecular(), "specular");
    ExpectColor(vector4(1, 1, 1, 1), w->GetAmbient(), "ambient");
    EXPECT_NE(std::string::npos, log.text.find("has no colour 'LightSpecular'")) << log.text;
    EXPECT_NE(std::string::npos, log.text.find("has no colour 'LightAmbient'")) << log.text;
    EXPECT_EQ(std::string::npos, log.text.find("'LightDiffuse'")) << log.text;

    // moving the colour gives the light the colour it lacked
    this->MoveIntensity(w->GetSpecularGroup(), 0.5f);
    ExpectColor(vector4(0.5f, 0.5f, 0.5f, 1.0f), this->light->GetVector(zShaderState::LightSpecular), "set");
}

// The sliders clamp what they show (the horizontal angle to 0..360, the colour intensity to
// 10), and in their first frame report it: opening the window leaves the light as it was.
TEST_F(GuiSceneControlWindowTest, OpeningChangesNothingUntilAControlIsMoved)
{
    this->BuildLight(vector4(12.0f, 6.0f, 3.0f, 1.0f), vector4(0.5f, 0.5f, 0.5f, 1.0f),
                     vector4(0.1f, 0.2f, 0.3f, 1.0f), vector3(-100.0f, -30.0f, 0.0f));
    const vector3 euler = this->transform->GetEuler();
    auto* w = this->OpenWindow();
    for (int i = 0; i < 3; i++)
    {
        this->timeServer->SetTime(this->timeServer->GetTime() + 0.5);
        this->Frame();
    }
    EXPECT_FLOAT_EQ(0.0f, w->GetLightHori()->GetValue()) << "shown clamped";
    EXPECT_EQ(euler.x, this->transform->GetEuler().x);
    EXPECT_EQ(euler.y, this->transform->GetEuler().y);
    ExpectColor(vector4(12.0f, 6.0f, 3.0f, 1.0f), this->light->GetVector(zShaderState::LightDiffuse), "diffuse");
    ExpectColor(vector4(0.5f, 0.5f, 0.5f, 1.0f), this->light->GetVector(zShaderState::LightSpecular), "specular");

    // the user's move is written
    this->MoveSlider(w->GetLightHori(), 90.0f);
    EXPECT_NEAR(float(M_PI) / 2.0f, this->transform->GetEuler().y, 1e-5f);
}
