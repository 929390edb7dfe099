#include "scene/zsceneserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "misc/zconserver.h"
#include "scene/zlightnode.h"
#include "scene/zshapenode.h"
#include "sceneframefixture.h"
#include "support/testenv.h"
#include "variable/zvariableserver.h"

namespace
{
using scenegl::Layout;
using scenegl::SceneFrameTest;
using scenegl::EnvI;
using scenegl::EnvF;
using scenegl::Red;
using scenegl::Green;
using scenegl::Blue;

// the colour the lit passes give a floor point (normal up): the sun shines straight down
float LitFloor(const vector3& p)
{
    return Layout::Lit(Layout::FloorGrey, Layout::PointTermUp(p), 1.0f);
}

const float ClearRed = 0.1f, ClearGreen = 0.1f, ClearBlue = 0.2f;

//--- the sample scene's pixels -------------------------------------------------------------
class SampleSceneTest : public SceneFrameTest
{
protected:
    void SetUp() override
    {
        SceneFrameTest::SetUp();
        this->LoadSampleScene();
    }
};

TEST_F(SampleSceneTest, TheSampleSceneIsDrawnLitIntoTheSceneBufferAndCopiedToTheBackBufferByThePostPass)
{
    this->RenderFrame();
    const std::vector<uint32_t> sceneBuffer = this->ReadPixels(this->Target("SceneBuffer"));
    const std::vector<uint32_t> screen = this->ReadPixels(nullptr);
    for (const std::vector<uint32_t>* pixels : {&sceneBuffer, &screen})
    {
        SCOPED_TRACE(pixels == &sceneBuffer ? "SceneBuffer" : "back buffer");
        EXPECT_TRUE(scenegl::NearColor((*pixels)[0], ClearRed, ClearGreen, ClearBlue, 2)) << scenegl::Rgb((*pixels)[0]);
        const uint32_t floor = At(*pixels, Layout::LitFloorPoint());
        const float lit = LitFloor(Layout::LitFloorPoint());
        EXPECT_TRUE(scenegl::NearColor(floor, lit, lit, lit, 6)) << scenegl::Rgb(floor) << " expected " << lit;
        const float term = Layout::PointTermUp(vector3(0.0f, 1.8f, 0.0f));
        const uint32_t top = At(*pixels, vector3(0.0f, 1.8f, 0.0f));
        EXPECT_TRUE(scenegl::NearColor(top, Layout::Lit(0.9f, term, 1.0f), Layout::Lit(0.2f, term, 1.0f),
                                       Layout::Lit(0.2f, term, 1.0f), 6))
            << scenegl::Rgb(top);
    }
}

// The effect files that fell back to the "obsolete" effect, by the log lines saying so.
std::vector<std::string> FallenBack(const std::string& log)
{
    std::vector<std::string> files;
    const std::string start = "could not load shader file 'shaders:";
    for (size_t at = log.find(start); at != std::string::npos; at = log.find(start, at))
    {
        at += start.size();
        files.push_back(log.substr(at, log.find('\'', at) - at));
    }
    return files;
}

// The effects the frame draws with are read from the data folder; only the lit variants of
// the post and unlit scene effects, the swaying plants', the particles' and the skinned
// characters', which have none by design, may fall back.
void ExpectOnlyTheUnlitEffectsFellBack(const std::string& log, const std::string& profile)
{
    std::vector<std::string> allowed;
    for (const char* effect : {"rp_post", "rp_scene", "swing", "particle", "skin"})
    {
        for (const char* variant : {"_point_", "_dir_", "_pointshadow_", "_dirshadow_"})
        {
            allowed.push_back(effect + std::string(variant) + profile);
        }
    }
    for (const std::string& file : FallenBack(log))
    {
        EXPECT_NE(allowed.end(), std::find(allowed.begin(), allowed.end(), file)) << file << " fell back\n" << log;
    }
    EXPECT_EQ(std::string::npos, log.find("Error loading texture")) << log;
}

class SampleSceneLoggedTest : public SampleSceneTest
{
protected:
    void SetUp() override
    {
        this->recordLog = true;
        SampleSceneTest::SetUp();
    }
};

TEST_F(SampleSceneLoggedTest, EveryEffectTheFrameDrawsWithIsReadFromItsOwnFile)
{
    this->RenderFrame();
    ExpectOnlyTheUnlitEffectsFellBack(this->log.text, "vs_3_0_ps_3_0");
}

// A device below dx9 reads the vs_2_0 / ps_2_0 files: every effect of the sample path, the
// shadow server's and the occlusion boxes' among them, has its own, so the frame is the same.
class SampleSceneBelowDx9Test : public SampleSceneLoggedTest
{
protected:
    void SetUp() override
    {
        this->featureSetOverride = zGfxServer2::DX8;
        SampleSceneLoggedTest::SetUp();
    }
};

TEST_F(SampleSceneBelowDx9Test, EveryEffectHasItsLowerProfileAndTheFrameIsTheSame)
{
    ASSERT_EQ(zGfxServer2::DX8, this->gfx->GetFeatureSet());
    this->RenderFrame();
    ExpectOnlyTheUnlitEffectsFellBack(this->log.text, "vs_2_0_ps_2_0");
    const std::vector<uint32_t> screen = this->ReadPixels(nullptr);
    const float lit = LitFloor(Layout::LitFloorPoint());
    const uint32_t floor = At(screen, Layout::LitFloorPoint());
    EXPECT_TRUE(scenegl::NearColor(floor, lit, lit, lit, 6)) << scenegl::Rgb(floor) << " expected " << lit;
    const uint32_t box = At(screen, Layout::RedBoxCenter());
    EXPECT_GT(Red(box), 2 * Green(box)) << scenegl::Rgb(box);
}

// The light variants of the effects that take no light are the effects themselves, so on either
// profile loading the sample path reads every one of its files and nothing falls back: a
// fallback would load (and a benchmark of the frame would measure) an effect of its own.
class SampleSceneProfileTest : public SampleSceneLoggedTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        if (GetParam())
        {
            this->featureSetOverride = zGfxServer2::DX8;
        }
        SampleSceneLoggedTest::SetUp();
    }
};

TEST_P(SampleSceneProfileTest, NoEffectOfTheSamplePathFallsBack)
{
    this->RenderFrame();
    EXPECT_EQ(std::vector<std::string>(), FallenBack(this->log.text)) << this->log.text;
    EXPECT_EQ(std::string::npos, this->log.text.find("falling back")) << this->log.text;
}

INSTANTIATE_TEST_SUITE_P(Profiles, SampleSceneProfileTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return std::string(info.param ? "BelowDx9" : "Dx9"); });

TEST_F(SampleSceneTest, TheRedBoxCastsAStencilShadowOntoTheFloorAwayFromTheLight)
{
    for (bool zFail : {true, false})
    {
        SCOPED_TRACE(zFail ? "Z-fail" : "Z-pass");
        this->shadow->SetUseZFail(zFail);
        this->RenderFrame();
        const std::vector<uint32_t> screen = this->ReadPixels(nullptr);
        const vector3 shadowCenter = Layout::RedShadowCenter();
        // the point light's pass leaves the shadow; the sun's, which casts none, still adds
        const float dark = Layout::Shadowed(Layout::FloorGrey, 1.0f);
        const uint32_t shadowed = At(screen, shadowCenter);
        EXPECT_TRUE(scenegl::NearColor(shadowed, dark, dark, dark, 4)) << scenegl::Rgb(shadowed);
        const vector3 beside(shadowCenter.x - 1.3f, 0.0f, shadowCenter.z + 1.7f);
        const uint32_t lit = At(screen, beside);
        const float expected = LitFloor(beside);
        EXPECT_TRUE(scenegl::NearColor(lit, expected, expected, expected, 6)) << scenegl::Rgb(lit);
    }
}

TEST_F(SampleSceneTest, WithShadowsSwitchedOffTheFloorUnderTheBoxIsLit)
{
    this->shadow->SetEnableShadows(false);
    this->RenderFrame();
    const vector3 shadowCenter = Layout::RedShadowCenter();
    const float expected = LitFloor(shadowCenter);
    const uint32_t pixel = At(this->ReadPixels(nullptr), shadowCenter);
    EXPECT_TRUE(scenegl::NearColor(pixel, expected, expected, expected, 6)) << scenegl::Rgb(pixel);
}

TEST_F(SampleSceneTest, TheOcclusionPassFindsTheBoxBehindTheWallAndTheLitPassSkipsIt)
{
    this->RenderFrame();
    EXPECT_TRUE(this->ContextOf("hiddenbox")->GetFlag(zRenderContext::Occluded));
    EXPECT_FALSE(this->ContextOf("redbox")->GetFlag(zRenderContext::Occluded));
    EXPECT_EQ(1, EnvI("watchSceneNumOccluded"));
    // the point light's range box holds the camera and the sun is never queried
    EXPECT_EQ(int(this->attached.size()) - 3, EnvI("watchSceneNumNotOccluded"));
    const uint32_t pixel = At(this->ReadPixels(nullptr), vector3(-2.0f, 0.5f, -2.5f));
    EXPECT_GT(Green(pixel), Red(pixel)) << scenegl::Rgb(pixel);

    // moved out from behind the wall, the box is visible again in the next frame
    auto* hidden = static_cast<zTransformNode*>(this->ContextOf("hiddenbox")->GetRootNode());
    hidden->SetPosition(vector3(-2.0f, 0.5f, 2.5f));
    this->ContextOf("hiddenbox")->SetGlobalBox(WorldBox(hidden));
    this->RenderFrame();
    EXPECT_FALSE(this->ContextOf("hiddenbox")->GetFlag(zRenderContext::Occluded));
    const uint32_t yellow = At(this->ReadPixels(nullptr), vector3(-2.0f, 0.5f, 2.5f));
    EXPECT_GT(Red(yellow), 2 * Blue(yellow)) << scenegl::Rgb(yellow);
}

TEST_F(SampleSceneTest, WithOcclusionQueriesOffNothingIsOccludedAndTheHiddenBoxIsDrawnBehindTheWall)
{
    this->scene->SetOcclusionQuery(false);
    this->RenderFrame();
    EXPECT_FALSE(this->ContextOf("hiddenbox")->GetFlag(zRenderContext::Occluded));
    EXPECT_EQ(0, EnvI("watchSceneNumOccluded"));
    EXPECT_EQ(0, EnvI("watchSceneNumNotOccluded"));
}

TEST_F(SampleSceneTest, ThePostPassTintsTheBackBufferWithTheGlobalVariableAndLeavesTheSceneBuffer)
{
    zVariableServer* vars = zVariableServer::Instance();
    zVariable* tint = vars->GetGlobalVariableContext().GetVariable(vars->GetVariableHandleByName("PostTint"));
    ASSERT_NE(nullptr, tint);
    const vector4 half(0.5f, 1.0f, 1.0f, 1.0f);
    if (zVariable::Vector4 == tint->GetType())
    {
        tint->SetVector4(half);
    }
    else
    {
        tint->SetFloat4(half);
    }
    this->RenderFrame();
    const uint32_t sceneBuffer = At(this->ReadPixels(this->Target("SceneBuffer")), Layout::LitFloorPoint());
    const uint32_t screen = At(this->ReadPixels(nullptr), Layout::LitFloorPoint());
    EXPECT_NEAR(Red(sceneBuffer) / 2, Red(screen), 2) << scenegl::Rgb(sceneBuffer) << " / " << scenegl::Rgb(screen);
    EXPECT_NEAR(Green(sceneBuffer), Green(screen), 2);
}

// Console rows are drawn in (1, 0.9, 0.5) from the top left: count such pixels in the top rows.
int ConsolePixels(const std::vector<uint32_t>& pixels, int width)
{
    int count = 0;
    for (int i = 0; i < width * 40; i++)
    {
        const uint32_t p = pixels[size_t(i)];
        if (Red(p) > 150 && Green(p) > 130 && Blue(p) < 120 && Red(p) > Blue(p) + 60)
        {
            count++;
        }
    }
    return count;
}

TEST_F(SampleSceneTest, TheGuiPassDrawsTheOpenConsoleOverTheSceneAndIsSkippedWhileTheGuiIsOff)
{
    auto* console = static_cast<zConServer*>(this->ks->New("zconserver", "/sys/servers/console"));
    ASSERT_NE(nullptr, console);
    LogPrintf("a line for the console to show\n");
    struct Case
    {
        const char* what;
        bool open;
        bool gui;
        bool drawn;
    };
    const Case cases[] = {
        {"closed console", false, true, false},
        {"open console", true, true, true},
        {"open console, GUI switched off", true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.open ? console->Open() : console->Close();
        this->scene->SetGuiEnabled(c.gui);
        this->RenderFrame();
        const int count = ConsolePixels(this->ReadPixels(nullptr), Width);
        if (c.drawn)
        {
            EXPECT_GT(count, 20);
        }
        else
        {
            EXPECT_EQ(0, count);
        }
        EXPECT_EQ(0, ConsolePixels(this->ReadPixels(this->Target("SceneBuffer")), Width));
    }
    console->Release();
}

TEST_F(SampleSceneTest, AScreenshotOfTheFrameIsAPngOfTheDisplaySize)
{
    this->RenderFrame();
    const std::string path = testenv::MakeTempDir("shots") + "/frame.png";
    ASSERT_TRUE(this->gfx->SaveScreenshot(path.c_str(), zTexture2::PNG));
    const std::string png = testenv::ReadFile(path);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), png.substr(0, 8));
    // the picture of the sample scene kept with the documentation is made by this test
    if (const char* docs = getenv("BRINHOLT_SAMPLE_SCREENSHOT"))
    {
        EXPECT_TRUE(this->gfx->SaveScreenshot(docs, zTexture2::PNG));
    }
}

TEST_F(SampleSceneTest, AFrameSetsTheSceneWatchersAndProfilers)
{
    this->RenderFrame();
    // depth pass: five shapes and the lighthouse's three; lit pass: four (the hidden box is
    // occluded by then) and the lighthouse's three for each of the two lights, and the same seven
    // once more under the fog; the unlit phases: three plants, Tobin's three skins and the smoke;
    // shadow pass: two volumes of the one shadow light
    EXPECT_EQ(5 + 3 + 2 * (4 + 3) + (4 + 3) + 4 + 3 + 2, EnvI("watchSceneNumInstances"));
    EXPECT_EQ(5 + 3 + 2 * (4 + 3) + (4 + 3) + 4 + 3, EnvI("watchSceneNumInstanceGroups"));
    for (const char* name : {"profSceneFrame", "profSceneAttach", "profSceneValidateResources",
                             "profSceneSplitNodes", "profSceneComputeScissors", "profSceneSortNodes",
                             "profSceneRenderShadow", "profSceneOcclusion", "profSceneRenderPath"})
    {
        EXPECT_GE(EnvF(name), 0.0f) << name;
    }
    EXPECT_GT(EnvF("profSceneFrame"), 0.0f);
}

TEST_F(SampleSceneTest, AFrameWithNoAttachedContextStillWalksTheRenderPath)
{
    this->attached.clear();
    this->RenderFrame();
    EXPECT_EQ(0, this->scene->GetNumGroups());
    const std::vector<uint32_t> screen = this->ReadPixels(nullptr);
    // the depth pass cleared the scene target and the post pass copied it
    EXPECT_TRUE(scenegl::NearColor(screen[size_t(Width * Height / 2)], ClearRed, ClearGreen, ClearBlue, 2))
        << scenegl::Rgb(screen[size_t(Width * Height / 2)]);
}
}
