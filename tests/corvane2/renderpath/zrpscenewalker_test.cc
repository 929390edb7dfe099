#include "renderpath/zrpscenewalker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "character/zcharskeleton.h"
#include "gldevicefixture.h"
#include "meshfixture.h"
#include "shadow2/zskinnedshadowcaster2.h"
#include "shadow2/zstaticshadowcaster2.h"
#include "shadowmeshes.h"
#include "misc/zconserver.h"
#include "support/testenv.h"
#include "variable/zvariableserver.h"

namespace
{
using rpgl::SampleRenderPathTest;
using rpscene::Layout;
using rpgl::Red;
using rpgl::Green;
using rpgl::Blue;

// the colour the lit pass gives a floor point (normal up) of the light
float LitFloor(const vector3& p)
{
    vector3 toLight(Layout::LightX - p.x, Layout::LightY - p.y, Layout::LightZ - p.z);
    toLight.norm();
    return Layout::FloorGrey * (Layout::Ambient + std::max(toLight.y, 0.0f));
}

const float ClearRed = 0.1f, ClearGreen = 0.1f, ClearBlue = 0.2f;

TEST_F(SampleRenderPathTest, TheSampleSceneIsDrawnLitIntoTheSceneBufferAndCopiedToTheBackBufferByThePostPass)
{
    RenderFrame();
    const std::vector<uint32_t> scene = this->ReadPixels(this->Target("SceneBuffer"));
    const std::vector<uint32_t> screen = this->ReadPixels(nullptr);
    for (const std::vector<uint32_t>* pixels : {&scene, &screen})
    {
        SCOPED_TRACE(pixels == &scene ? "SceneBuffer" : "back buffer");
        // above the horizon only the depth pass's clear colour
        EXPECT_TRUE(rpgl::NearColor((*pixels)[0], ClearRed, ClearGreen, ClearBlue, 2)) << rpgl::Rgb((*pixels)[0]);
        const uint32_t floor = At(*pixels, Layout::LitFloorPoint());
        const float lit = LitFloor(Layout::LitFloorPoint());
        EXPECT_TRUE(rpgl::NearColor(floor, lit, lit, lit, 6)) << rpgl::Rgb(floor) << " expected " << lit;
        // the red box's top face, lit from above at a slant
        vector3 toLight(Layout::LightX, Layout::LightY - 1.8f, Layout::LightZ);
        toLight.norm();
        const float light = Layout::Ambient + toLight.y;
        const uint32_t top = At(*pixels, vector3(0.0f, 1.8f, 0.0f));
        EXPECT_TRUE(rpgl::NearColor(top, 0.9f * light, 0.2f * light, 0.2f * light, 6)) << rpgl::Rgb(top);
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
// the post and unlit scene effects, which have none by design, fall back.
void ExpectOnlyTheUnlitEffectsFellBack(const std::string& log, const std::string& profile)
{
    std::vector<std::string> expected;
    for (const char* effect : {"rp_post", "rp_scene"})
    {
        for (const char* variant : {"_point_", "_dir_", "_pointshadow_", "_dirshadow_"})
        {
            expected.push_back(effect + std::string(variant) + profile);
        }
    }
    std::vector<std::string> fallen = FallenBack(log);
    std::sort(fallen.begin(), fallen.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, fallen) << log;
}

class SampleRenderPathLoggedTest : public SampleRenderPathTest
{
protected:
    void SetUp() override
    {
        this->recordLog = true;
        SampleRenderPathTest::SetUp();
    }
};

TEST_F(SampleRenderPathLoggedTest, EveryEffectTheFrameDrawsWithIsReadFromItsOwnFile)
{
    RenderFrame();
    ExpectOnlyTheUnlitEffectsFellBack(this->log.text, "vs_3_0_ps_3_0");
    EXPECT_EQ(std::string::npos, this->log.text.find("Error loading texture")) << this->log.text;
}

// A device below dx9 reads the vs_2_0 / ps_2_0 files: every effect of the sample path, the
// shadow server's and the occlusion boxes' among them, has its own, so the frame is the same.
class SampleRenderPathBelowDx9Test : public SampleRenderPathLoggedTest
{
protected:
    void SetUp() override
    {
        this->featureSetOverride = zGfxServer2::DX8;
        SampleRenderPathLoggedTest::SetUp();
    }
};

TEST_F(SampleRenderPathBelowDx9Test, EveryEffectHasItsLowerProfileAndTheFrameIsTheSame)
{
    ASSERT_EQ(zGfxServer2::DX8, this->gfx->GetFeatureSet());
    RenderFrame();
    ExpectOnlyTheUnlitEffectsFellBack(this->log.text, "vs_2_0_ps_2_0");
    const std::vector<uint32_t> screen = this->ReadPixels(nullptr);
    const float lit = LitFloor(Layout::LitFloorPoint());
    const uint32_t floor = At(screen, Layout::LitFloorPoint());
    EXPECT_TRUE(rpgl::NearColor(floor, lit, lit, lit, 6)) << rpgl::Rgb(floor) << " expected " << lit;
    const uint32_t box = At(screen, Layout::RedBoxCenter());
    EXPECT_GT(Red(box), 2 * Green(box)) << rpgl::Rgb(box);
}

TEST_F(SampleRenderPathTest, TheRedBoxCastsAStencilShadowOntoTheFloorAwayFromTheLight)
{
    // the camera is outside every volume, so counting where the volumes pass the depth test
    // (Z-pass) must darken the same floor as counting where they fail it (Z-fail)
    for (bool zFail : {true, false})
    {
        SCOPED_TRACE(zFail ? "Z-fail" : "Z-pass");
        this->shadow->SetUseZFail(zFail);
        RenderFrame();
        const std::vector<uint32_t> screen = this->ReadPixels(nullptr);
        const vector3 shadowCenter = Layout::RedShadowCenter();
        const float ambient = Layout::FloorGrey * Layout::Ambient;
        const uint32_t shadowed = At(screen, shadowCenter);
        EXPECT_TRUE(rpgl::NearColor(shadowed, ambient, ambient, ambient, 4)) << rpgl::Rgb(shadowed);
        // beside the shadow, towards the viewer, the floor is lit
        const vector3 beside(shadowCenter.x - 1.3f, 0.0f, shadowCenter.z + 1.7f);
        const uint32_t lit = At(screen, beside);
        const float expected = LitFloor(beside);
        EXPECT_TRUE(rpgl::NearColor(lit, expected, expected, expected, 6)) << rpgl::Rgb(lit);
    }
}

TEST_F(SampleRenderPathTest, WithShadowsSwitchedOffTheFloorUnderTheBoxIsLit)
{
    this->shadow->SetEnableShadows(false);
    RenderFrame();
    const std::vector<uint32_t> screen = this->ReadPixels(nullptr);
    const vector3 shadowCenter = Layout::RedShadowCenter();
    const float expected = LitFloor(shadowCenter);
    const uint32_t pixel = At(screen, shadowCenter);
    EXPECT_TRUE(rpgl::NearColor(pixel, expected, expected, expected, 6)) << rpgl::Rgb(pixel);
}

TEST_F(SampleRenderPathTest, TheOcclusionPassFindsTheBoxBehindTheWallAndTheLitPassSkipsIt)
{
    RenderFrame();
    EXPECT_TRUE(this->walker->GetShape(this->scene->hiddenBox).occluded);
    EXPECT_FALSE(this->walker->GetShape(this->scene->redBox).occluded);
    // the wall stands in front: its pixels are the wall's, not the hidden box's yellow
    const std::vector<uint32_t> screen = this->ReadPixels(nullptr);
    const uint32_t pixel = At(screen, vector3(-2.0f, 0.5f, -2.5f));
    EXPECT_GT(Green(pixel), Red(pixel)) << rpgl::Rgb(pixel);

    // moved out from behind the wall, the box is visible again in the next frame
    this->walker->GetShape(this->scene->hiddenBox).model.set_translation(vector3(-2.0f, 0.5f, 2.5f));
    RenderFrame();
    EXPECT_FALSE(this->walker->GetShape(this->scene->hiddenBox).occluded);
    const std::vector<uint32_t> after = this->ReadPixels(nullptr);
    const uint32_t yellow = At(after, vector3(-2.0f, 0.5f, 2.5f));
    EXPECT_GT(Red(yellow), 2 * Blue(yellow)) << rpgl::Rgb(yellow);
}

TEST_F(SampleRenderPathTest, ThePostPassTintsTheBackBufferWithTheGlobalVariableAndLeavesTheSceneBuffer)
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
    RenderFrame();
    const uint32_t scene = At(this->ReadPixels(this->Target("SceneBuffer")), Layout::LitFloorPoint());
    const uint32_t screen = At(this->ReadPixels(nullptr), Layout::LitFloorPoint());
    EXPECT_NEAR(Red(scene) / 2, Red(screen), 2) << rpgl::Rgb(scene) << " / " << rpgl::Rgb(screen);
    EXPECT_NEAR(Green(scene), Green(screen), 2);
}

TEST_F(SampleRenderPathTest, ALitSequenceWhoseVariantFellBackToTheObsoleteEffectDrawsItInMagenta)
{
    // rp_scene has no lit variants: its point-light variant is the magenta fallback, which has
    // none of the parameters the walk sets per shape
    const std::string path = testenv::MakeTempDir("fallback") + "/renderpath.xml";
    ASSERT_TRUE(testenv::WriteFile(path, "<RenderPath name=\"fallback\" shaderPath=\"home:shaders\">"
                                         "<Shaders><Shader name=\"scene\" file=\"shaders:rp_scene.fx\"/></Shaders>"
                                         "<Section name=\"default\"><Pass name=\"color\" clearColor=\"0 0 0 1\" "
                                         "clearDepth=\"1\" clearStencil=\"0\"><Phase shader=\"scene\" sort=\"None\" "
                                         "lightMode=\"Shader\"><Sequence shader=\"scene\"/></Phase></Pass></Section>"
                                         "</RenderPath>"));
    zRenderPath2 fallback;
    fallback.SetFilename(path.c_str());
    ASSERT_TRUE(fallback.OpenXml());
    ASSERT_TRUE(fallback.Open());
    fallback.CloseXml();
    zRpSceneWalker walker;
    zRpSceneWalker::Shape box = this->walker->GetShape(this->scene->redBox);
    box.shaderIndex = fallback.FindShaderIndex("scene");
    walker.AddShape(box);
    walker.AddLight(this->walker->GetLight(0));
    ASSERT_TRUE(walker.RenderFrame(fallback, "default"));
    const uint32_t pixel = At(this->ReadPixels(nullptr), Layout::RedBoxCenter());
    EXPECT_TRUE(rpgl::NearColor(pixel, 1.0f, 0.0f, 1.0f, 2)) << rpgl::Rgb(pixel);
    fallback.Close();
}

// the floor pixels in shadow: exactly the unlit floor's colour
int ShadowPixels(const std::vector<uint32_t>& pixels)
{
    const float ambient = Layout::FloorGrey * Layout::Ambient;
    int count = 0;
    for (uint32_t p : pixels)
    {
        count += rpgl::NearColor(p, ambient, ambient, ambient, 3) ? 1 : 0;
    }
    return count;
}

TEST_F(SampleRenderPathTest, ASkinnedCasterCastsTheShadowOfItsPosedSkeleton)
{
    // the scene's shapes and light, with one cube caster in the red box's place
    const matrix44 redBoxModel = this->walker->GetShape(this->scene->redBox).model;
    auto sceneWith = [&](zShadowCaster2* caster) {
        auto walker = std::make_unique<zRpSceneWalker>();
        for (int i = 0; i < this->walker->GetNumShapes(); i++)
        {
            walker->AddShape(this->walker->GetShape(i));
        }
        walker->AddLight(this->walker->GetLight(0));
        zRpSceneWalker::Caster c;
        c.caster = caster;
        c.model = redBoxModel;
        walker->AddCaster(c);
        return walker;
    };
    auto shadowOf = [&](zRpSceneWalker& walker) {
        EXPECT_TRUE(walker.RenderFrame(*this->renderPath, "default"));
        return ShadowPixels(this->ReadPixels(nullptr));
    };
    const std::string dir = testenv::MakeTempDir("skin");
    ASSERT_TRUE(testenv::WriteFile(dir + "/cube.zvx2", meshtest::ToZvx2(shadowtest::Cube(zMesh2::Coord))));
    ASSERT_TRUE(testenv::WriteFile(dir + "/skin.zvx2", meshtest::ToZvx2(shadowtest::SkinnedCube())));
    auto load = [&](int kind, const std::string& path) {
        zShadowCaster2* caster = this->shadow->NewShadowCaster(kind, "");
        caster->SetMeshGroupIndex(0);
        caster->SetFilename(path.c_str());
        EXPECT_TRUE(caster->Load());
        return caster;
    };
    zShadowCaster2* rigid = load(zShadowServer2::Static, dir + "/cube.zvx2");
    auto* skinned = static_cast<zSkinnedShadowCaster2*>(load(zShadowServer2::Skinned, dir + "/skin.zvx2"));
    zCharSkeleton skeleton;
    skeleton.BeginJoints(2);
    skinned->SetCharSkeleton(&skeleton);

    const int rigidShadow = shadowOf(*sceneWith(rigid));
    auto skinnedScene = sceneWith(skinned);
    const int bindPoseShadow = shadowOf(*skinnedScene);
    EXPECT_GT(rigidShadow, 500);
    EXPECT_NEAR(rigidShadow, bindPoseShadow, 20) << "in the bind pose the skinned cube is the rigid one";

    // the cube's +z half follows joint 1 three units further: a longer box, a longer shadow
    matrix44 stretch;
    stretch.set_translation(vector3(0.0f, 0.0f, 3.0f));
    skeleton.GetJoint(1).SetSkinMatrix44(stretch);
    skinned->SetCharSkeleton(&skeleton);
    const int posedShadow = shadowOf(*skinnedScene);
    EXPECT_GT(posedShadow, bindPoseShadow + 300);

    skinnedScene.reset();
    rigid->Release();
    skinned->Release();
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

TEST_F(SampleRenderPathTest, TheGuiPassDrawsTheOpenConsoleOverTheScene)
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
        if (c.open)
        {
            console->Open();
        }
        else
        {
            console->Close();
        }
        this->walker->SetGuiEnabled(c.gui);
        RenderFrame();
        const int count = ConsolePixels(this->ReadPixels(nullptr), Width);
        if (c.drawn)
        {
            EXPECT_GT(count, 20);
        }
        else
        {
            EXPECT_EQ(0, count);
        }
        // the console draws into the back buffer only: the scene target stays clean
        EXPECT_EQ(0, ConsolePixels(this->ReadPixels(this->Target("SceneBuffer")), Width));
    }
    console->Release();
}

TEST_F(SampleRenderPathTest, AScreenshotOfTheFrameIsAPngOfTheDisplaySize)
{
    RenderFrame();
    const std::string path = testenv::MakeTempDir("shots") + "/frame.png";
    ASSERT_TRUE(this->gfx->SaveScreenshot(path.c_str(), zTexture2::PNG));
    const std::string png = testenv::ReadFile(path);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), png.substr(0, 8));
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
               (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
    };
    EXPECT_EQ(uint32_t(Width), be32(16));
    EXPECT_EQ(uint32_t(Height), be32(20));
    // the picture of the sample render path kept with the documentation is made by this test
    if (const char* docs = getenv("BRINHOLT_SAMPLE_SCREENSHOT"))
    {
        EXPECT_TRUE(this->gfx->SaveScreenshot(docs, zTexture2::PNG));
    }
}
}
