#pragma once
// The scene server on an opened Direct3D 9 server (a small headless window), reading the built
// data folder as the program does: "home:" is the data folder, the sample render path
// "home:export/shaders/renderpath.xml" and the sample scene "home:export/scenes/samplescene.z2".
// Each child of the loaded scene is one drawn object with its own render context, as the
// framework's graphics layer keeps them.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "d3d9resourcefixture.h"
#include "gfx2/zcamera2.h"
#include "gfx2/zd3d9server.h"
#include "kernel/zkernelserver.h"
#include "particle/zparticleserver2.h"
#include "scene/zrendercontext.h"
#include "scene/zsceneserver.h"
#include "scene/ztransformnode.h"
#include "script/ztclserver.h"
#include "shadow2/zshadowserver2.h"

namespace scenegl
{
// where the sample scene's things are, in world units (y up, the floor's top at y = 0)
struct Layout
{
    static constexpr float LightX = -3.0f, LightY = 4.0f, LightZ = -2.0f;
    static vector3 RedBoxCenter() { return vector3(0.0f, 1.2f, 0.0f); }
    // where the ray from the light through the red box's centre meets the floor
    static vector3 RedShadowCenter();
    // a floor point far from every shadow
    static vector3 LitFloorPoint() { return vector3(-1.0f, 0.0f, 2.0f); }
    static constexpr float FloorGrey = 0.8f;
    static constexpr float Ambient = 0.15f;        // the sample materials' MatAmbient
    static constexpr float EffectAmbient = 0.35f;  // the sample effects' own MatAmbient
    static constexpr float PointDiffuse = 0.7f;    // the point light "light"
    static constexpr float SunDiffuse = 0.25f;     // the directional light "sun", from straight above
    // the colour of a material lit by both lights: each light pass adds the ambient part and
    // its diffuse part; pointTerm and sunTerm are the cosines towards each light (clamped at 0)
    static float Lit(float material, float pointTerm, float sunTerm);
    // the same where the point light's shadow falls: only the sun's pass adds to the unlit colour
    static float Shadowed(float material, float sunTerm);
    // the point light's cosine for an upward-facing surface at p
    static float PointTermUp(const vector3& p);
};

class SceneFrameTest : public testing::Test
{
protected:
    static constexpr int Width = 320;
    static constexpr int Height = 240;

    void SetUp() override;
    void TearDown() override;

    // loads the sample scene to "/usr/scene/sample" and gives each child a render context
    void LoadSampleScene();
    // the camera of the sample scene (its world matrix) for the display's aspect ratio
    matrix44 SampleCamera();
    // the time to every context and the particle server (triggered), then BeginScene, Attach of
    // every context in attached, EndScene, RenderScene, PresentScene
    void RenderFrame();
    // a render context of its own for node (kept by the fixture), placed at the identity
    zRenderContext* NewContext(zRoot* node);
    // the context of the sample scene's child of that name
    zRenderContext* ContextOf(const char* child);
    // the world box of a sample child: its unit local box through its local matrix
    static bbox3 WorldBox(zTransformNode* node);
    // the pixels (ARGB, rows from the top) of the render target, or of the back buffer for null
    std::vector<uint32_t> ReadPixels(zTexture2* renderTarget);
    zTexture2* Target(const char* name);
    // the pixel where the world point lands through the current view and projection
    static uint32_t At(const std::vector<uint32_t>& pixels, const vector3& p);
    // a path in the test's temp folder, written with text
    std::string Write(const std::string& name, const std::string& text);

    // set before SetUp to open the device with a lower feature set
    int featureSetOverride = zGfxServer2::InvalidFeatureSet;
    // set before SetUp to keep what the engine prints in log (effect fallbacks among it)
    bool recordLog = false;
    d3d9rsrc::RecordingLog log;
    zKernelServer* ks = nullptr;
    zD3D9Server* gfx = nullptr;
    zShadowServer2* shadow = nullptr;
    zSceneServer* scene = nullptr;
    zParticleServer2* particles = nullptr;
    // seconds: the "time" of every context and of the particle server at the next RenderFrame
    float time = 0.0f;
    zTclServer* tcl = nullptr;
    zRoot* sample = nullptr;
    zCamera2 camera;
    matrix44 cameraMatrix;
    std::deque<zRenderContext> contexts;   // stable addresses
    std::vector<zRenderContext*> sampleContexts;  // made by LoadSampleScene
    std::vector<zRenderContext*> attached;  // attached by RenderFrame, in order
    std::string dir;
};

// the value of the environment variable "/sys/var/<name>" (a watcher or profiler); the test
// fails when there is none
int EnvI(const char* name);
float EnvF(const char* name);

std::string Rgb(uint32_t pixel);
int Red(uint32_t pixel);
int Green(uint32_t pixel);
int Blue(uint32_t pixel);
// each colour channel within tolerance of the expected 0..1 colour
bool NearColor(uint32_t pixel, float r, float g, float b, int tolerance);
}
