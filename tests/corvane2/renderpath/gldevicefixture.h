#pragma once
// A kernel with the variable, resource, Direct3D 9 graphics and shadow servers on a small
// headless window, "shaders:" and "textures:" on what the build wrote into the sample data
// folder, and the sample render path with its test scene ready to be walked.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "d3d9resourcefixture.h"
#include "gfx2/zd3d9server.h"
#include "kernel/zkernelserver.h"
#include "renderpath/zrenderpath2.h"
#include "renderpath/zrpscenewalker.h"
#include "samplescene.h"
#include "shadow2/zshadowserver2.h"

namespace rpgl
{
class SampleRenderPathTest : public testing::Test
{
protected:
    static constexpr int Width = 320;
    static constexpr int Height = 240;

    void SetUp() override;
    void TearDown() override;

    // one whole frame of the "default" section
    void RenderFrame();
    // the pixels (ARGB, rows from the top) of the render target, or of the back buffer for null
    std::vector<uint32_t> ReadPixels(zTexture2* renderTarget);
    // the render path's target of that name
    zTexture2* Target(const char* name);
    // the pixel where the world point lands
    static uint32_t At(const std::vector<uint32_t>& pixels, const vector3& p);

    // set before SetUp to open the device with a lower feature set
    int featureSetOverride = zGfxServer2::InvalidFeatureSet;
    // set before SetUp to keep what the engine prints in log (effect fallbacks among it)
    // instead of showing it, and on the console
    bool recordLog = false;
    d3d9rsrc::RecordingLog log;
    zKernelServer* ks = nullptr;
    zD3D9Server* gfx = nullptr;
    zShadowServer2* shadow = nullptr;
    std::unique_ptr<zRenderPath2> renderPath;
    std::unique_ptr<rpscene::SampleScene> scene;
    std::unique_ptr<zRpSceneWalker> walker;
};

// "r g b" of a pixel, for failure messages
std::string Rgb(uint32_t pixel);
int Red(uint32_t pixel);
int Green(uint32_t pixel);
int Blue(uint32_t pixel);
// each colour channel within tolerance of the expected 0..1 colour
bool NearColor(uint32_t pixel, float r, float g, float b, int tolerance);
}
