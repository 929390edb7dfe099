/*
 * Builds the engine around a small Direct3D 9 window, draws frames of the sample scene and reads
 * pixels back to compare with computed colours. SetUp creates and opens the servers,
 * LoadSampleScene gives the scene's children render contexts, RenderFrame draws those listed in
 * attached, and ReadPixels with At picks out the pixel of a world point. Layout predicts its
 * colour from the lights, and NearColor compares the two. TearDown goes from the contexts to the
 * nodes, then the servers and the kernel.
 */
#include "sceneframefixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "d3d9resourcefixture.h"
#include "file/zfileserver2.h"
#include "gfx2/ztexture2.h"
#include "kernel/zenv.h"
#include "particle/zparticleserver2.h"
#include "script/zpersistserver.h"
#include "support/testenv.h"
#include "variable/zvariableserver.h"

namespace scenegl
{
// Follows the ray from the light until y is 0. With the light at (-3, 4, -2) and the box centre at
// height 1.2, t is 4 / 2.8, about 1.43, which gives about (1.29, 0, 0.86). The light must be
// higher than the box centre for the ray to reach the floor.
vector3 Layout::RedShadowCenter()
{
    const vector3 light(LightX, LightY, LightZ);
    const vector3 through = RedBoxCenter();
    const float t = light.y / (light.y - through.y);
    return vector3(light.x + t * (through.x - light.x), 0.0f, light.z + t * (through.z - light.z));
}

// Ambient counts twice because both light passes add it. For the floor's 0.8 with a point term of
// 2/3 and a sun term of 1 this is 0.8 * (0.3 + 0.467 + 0.25), about 0.81.
float Layout::Lit(float material, float pointTerm, float sunTerm)
{
    return material * (2.0f * Ambient + PointDiffuse * std::max(pointTerm, 0.0f) + SunDiffuse * std::max(sunTerm, 0.0f));
}

// Ambient still counts twice here. The same floor in shadow gives 0.8 * (0.3 + 0.25) = 0.44.
float Layout::Shadowed(float material, float sunTerm)
{
    return material * (2.0f * Ambient + SunDiffuse * std::max(sunTerm, 0.0f));
}

// With the normal (0, 1, 0) the cosine is just the y of the unit vector. At LitFloorPoint the way
// to the light is (-2, 4, -4), of length 6, so the term is 4 / 6.
float Layout::PointTermUp(const vector3& p)
{
    vector3 toLight(LightX - p.x, LightY - p.y, LightZ - p.z);
    toLight.norm();
    return toLight.y;
}

void SceneFrameTest::SetUp()
{
    this->ks = new zKernelServer;
    if (this->recordLog)
    {
        this->ks->SetLogHandler(&this->log);
    }
    this->dir = testenv::MakeTempDir("sceneframe");
    zFileServer2* fs = zFileServer2::Instance();
    // the data folder as the program sees it
    fs->SetAssign("home", BRINHOLT_DATA_DIR);
    fs->SetAssign("export", BRINHOLT_DATA_DIR "/export");
    fs->SetAssign("meshes", BRINHOLT_DATA_DIR "/export/meshes");
    fs->SetAssign("textures", BRINHOLT_DATA_DIR "/export/textures");
    this->tcl = static_cast<zTclServer*>(this->ks->New("ztclserver", "/sys/servers/script"));
    this->ks->New("zvariableserver", "/sys/servers/variable");
    this->ks->New("zresourceserver", "/sys/servers/resource");
    this->gfx = static_cast<zD3D9Server*>(this->ks->New("zd3d9server", "/sys/servers/gfx"));
    zDisplayMode2 mode;
    mode.SetType(zDisplayMode2::Windowed);
    mode.SetWidth(Width);
    mode.SetHeight(Height);
    this->gfx->SetDisplayMode(mode);
    this->gfx->SetFeatureSetOverride(this->featureSetOverride);
    this->shadow = static_cast<zShadowServer2*>(this->ks->New("zshadowserver2", "/sys/servers/shadow"));
    this->scene = static_cast<zSceneServer*>(this->ks->New("zsceneserver", "/sys/servers/scene"));
    // the sample's animators load their animations through it
    this->ks->New("zanimationserver", "/sys/servers/anim");
    this->scene->SetRenderPathFilename("home:export/shaders/renderpath.xml");
    // A failed assertion leaves SetUp here with particles still null, which is why TearDown checks
    // the pointer.
    ASSERT_TRUE(this->scene->Open());
    // opened as a level starts, before the first particle node's render context
    this->particles = static_cast<zParticleServer2*>(this->ks->New("zparticleserver2", "/sys/servers/particle2"));
    this->particles->Open();
    this->camera.SetAngleOfView(1.0471976f);  // radians: 60 degrees
    this->camera.SetAspectRatio(float(Width) / float(Height));
    this->camera.SetNearPlane(0.1f);
    this->camera.SetFarPlane(200.0f);
    this->gfx->SetCamera(this->camera);
    this->cameraMatrix = this->SampleCamera();
    // the view the scene server sets at BeginScene, here already for projections before a frame
    matrix44 view = this->cameraMatrix;
    view.invert_affine();
    this->gfx->SetTransform(zGfxServer2::View, view);
}

void SceneFrameTest::TearDown()
{
    this->attached.clear();
    // as a graphics entity leaving the level does: the sample scene's nodes still there give
    // up what they keep per context (a skin animator's character, a particle node's emitter)
    for (zRenderContext* context : this->sampleContexts)
    {
        if (context->HasRootNode())
        {
            static_cast<zSceneNode*>(context->GetRootNode())->RenderContextDestroyed(context);
        }
    }
    this->sampleContexts.clear();
    // Goes after attached and sampleContexts, which hold pointers into it.
    this->contexts.clear();
    if (this->sample)
    {
        this->sample->Release();
        this->sample = nullptr;
    }
    // the level's end closes the particle server with the emitters the contexts left
    if (this->particles && this->particles->IsOpen())
    {
        this->particles->Close();
    }
    // the program closes the scene server before the servers it uses go
    if (this->scene && this->scene->IsOpen())
    {
        this->scene->Close();
    }
    delete this->ks;
    this->ks = nullptr;
}

matrix44 SceneFrameTest::SampleCamera()
{
    matrix44 eye;
    eye.set_translation(vector3(0.0f, 4.0f, 7.0f));
    eye.lookat(vector3(0.0f, 0.5f, 0.0f), vector3(0.0f, 1.0f, 0.0f));
    return eye;
}

// Takes in position and scale but no rotation, and centres the box on the node's position. It fits
// children that are not turned and whose local box lies around their origin.
bbox3 SceneFrameTest::WorldBox(zTransformNode* node)
{
    const vector3 center = node->GetPosition();
    const vector3& s = node->GetScale();
    const vector3 extents = node->GetLocalBox().extents();
    bbox3 box;
    box.set(center, vector3(extents.x * s.x, extents.y * s.y, extents.z * s.z));
    return box;
}

void SceneFrameTest::LoadSampleScene()
{
    this->ks->Lookup("/usr") ? void() : void(this->ks->New("zroot", "/usr"));
    this->sample = this->ks->GetPersistServer()->LoadObject("home:export/scenes/samplescene.z2", "/usr/sample");
    ASSERT_NE(nullptr, this->sample);
    // as a level load does: the first frame draws everything
    static_cast<zSceneNode*>(this->sample)->PreloadResources();
    for (zRoot* child = this->sample->GetHead(); child; child = child->GetSucc())
    {
        zRenderContext* context = this->NewContext(child);
        context->SetGlobalBox(WorldBox(static_cast<zTransformNode*>(child)));
        this->attached.push_back(context);
        // Kept apart from attached, which a test can change to draw other objects; TearDown still
        // finds the sample's contexts here.
        this->sampleContexts.push_back(context);
    }
}

// Root node and variables are in place before the node hears of the context, so it can read them
// in RenderContextCreated. The context is not drawn until the caller adds it to attached.
zRenderContext* SceneFrameTest::NewContext(zRoot* node)
{
    this->contexts.emplace_back();
    zRenderContext* context = &this->contexts.back();
    context->SetRootNode(node);
    // what the framework gives every drawn object: the time and a light breeze
    zVariableServer* vars = zVariableServer::Instance();
    context->GetVariableContext().AddVariable(zVariable(vars->GetVariableHandleByName("time"), this->time));
    context->GetVariableContext().AddVariable(
        zVariable(zVariable::Float4, vars->GetVariableHandleByName("wind"), vector4(1.0f, 0.0f, 0.3f, 0.5f)));
    static_cast<zSceneNode*>(node)->RenderContextCreated(context);
    return context;
}

zRenderContext* SceneFrameTest::ContextOf(const char* child)
{
    for (zRenderContext* context : this->attached)
    {
        if (0 == strcmp(context->GetRootNode()->GetName(), child))
        {
            return context;
        }
    }
    ADD_FAILURE() << "no context for " << child;
    return nullptr;
}

void SceneFrameTest::RenderFrame()
{
    // as the game frame: the time reaches the contexts and the particle server, which updates
    // the emitters before the scene is drawn
    const zVariable::Handle timeHandle = zVariableServer::Instance()->GetVariableHandleByName("time");
    // Goes over contexts, not attached, so an object left out of this frame gets the new time too.
    for (zRenderContext& context : this->contexts)
    {
        if (zVariable* var = context.GetVariableContext().GetVariable(timeHandle))
        {
            var->SetFloat(this->time);
        }
    }
    this->particles->SetTime(this->time);
    this->particles->Trigger();
    // Attach belongs between BeginScene and EndScene. A failure here ends RenderFrame but not the
    // test that called it.
    ASSERT_TRUE(this->scene->BeginScene(this->cameraMatrix));
    for (zRenderContext* context : this->attached)
    {
        // stamped with the frame's number, as the framework's graphics entities do: a character
        // evaluates once per frame number
        context->SetFrameId(this->gfx->GetFrameId());
        this->scene->Attach(context);
    }
    this->scene->EndScene();
    this->scene->RenderScene();
    this->scene->PresentScene();
}

zTexture2* SceneFrameTest::Target(const char* name)
{
    zRenderPath2& rp = this->scene->GetRenderPath();
    const int index = rp.FindRenderTargetIndex(name);
    EXPECT_NE(-1, index) << name;
    // Null means the back buffer to ReadPixels, so after an unknown name the pixels read there are
    // the screen's; the failed expectation above tells.
    return -1 == index ? nullptr : rp.GetRenderTarget(index).GetTexture();
}

std::vector<uint32_t> SceneFrameTest::ReadPixels(zTexture2* renderTarget)
{
    zTexture2* copy = this->gfx->NewTexture(renderTarget ? "readback target" : "readback screen");
    copy->SetType(zTexture2::TEXTURE_PLAINSURFACE);
    // the copy takes the source's format: the back buffer has no alpha
    copy->SetFormat(renderTarget ? renderTarget->GetFormat() : zTexture2::X8R8G8B8);
    copy->SetWidth(Width);
    copy->SetHeight(Height);
    copy->SetUsage(zTexture2::CreateEmpty);
    if (!copy->IsLoaded())
    {
        EXPECT_TRUE(copy->Load());
    }
    this->gfx->CopyFromRenderTarget(renderTarget, copy);
    const std::vector<uint32_t> pixels = d3d9rsrc::ReadPlainSurface(copy);
    copy->Release();
    return pixels;
}

uint32_t SceneFrameTest::At(const std::vector<uint32_t>& pixels, const vector3& p)
{
    const matrix44& viewProjection = zGfxServer2::Instance()->GetTransform(zGfxServer2::ViewProjection);
    const vector4 clip = viewProjection * vector4(p.x, p.y, p.z, 1.0f);
    // After the division by w, x and y run from -1 to 1 with y up, while rows count from the top,
    // hence the flipped sign. For x = 0 and y = 0.5 this gives column 160 and row 60, so index
    // 19360. floor sends a point just off the left edge to -1, where a plain cast would give 0 and
    // pass the check.
    const int column = int(std::floor((clip.x / clip.w * 0.5f + 0.5f) * float(Width)));
    const int row = int(std::floor((0.5f - clip.y / clip.w * 0.5f) * float(Height)));
    EXPECT_TRUE(column >= 0 && column < Width && row >= 0 && row < Height) << column << "," << row;
    if (column < 0 || column >= Width || row < 0 || row >= Height)
    {
        return 0;
    }
    return pixels[size_t(row * Width + column)];
}

std::string SceneFrameTest::Write(const std::string& name, const std::string& text)
{
    const std::string path = this->dir + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_TRUE(testenv::WriteFile(path, text)) << path;
    return path;
}

namespace
{
// The expectation records the failure and lets the test go on, so EnvI and EnvF check for null and
// answer -1.
zEnv* Env(const char* name)
{
    zEnv* env = static_cast<zEnv*>(zKernelServer::Instance()->Lookup((std::string("/sys/var/") + name).c_str()));
    EXPECT_NE(nullptr, env) << name;
    return env;
}
}

int EnvI(const char* name)
{
    zEnv* env = Env(name);
    return env ? env->GetI() : -1;
}

float EnvF(const char* name)
{
    zEnv* env = Env(name);
    return env ? env->GetF() : -1.0f;
}

int Red(uint32_t pixel)
{
    // The pixel is laid out as ARGB: 0xff804020 gives red 128, green 64 and blue 32.
    return int((pixel >> 16) & 0xff);
}

int Green(uint32_t pixel)
{
    return int((pixel >> 8) & 0xff);
}

int Blue(uint32_t pixel)
{
    return int(pixel & 0xff);
}

std::string Rgb(uint32_t pixel)
{
    return std::to_string(Red(pixel)) + " " + std::to_string(Green(pixel)) + " " + std::to_string(Blue(pixel));
}

// Rounds the expected colour to bytes, so 0.44 becomes 112, and a tolerance of 3 accepts 109 to
// 115. Alpha is ignored. The expected values are not clamped, so they should stay within 0 to 1.
bool NearColor(uint32_t pixel, float r, float g, float b, int tolerance)
{
    const int expected[3] = {int(std::lround(r * 255.0f)), int(std::lround(g * 255.0f)), int(std::lround(b * 255.0f))};
    const int actual[3] = {Red(pixel), Green(pixel), Blue(pixel)};
    for (int i = 0; i < 3; i++)
    {
        if (std::abs(expected[i] - actual[i]) > tolerance)
        {
            return false;
        }
    }
    return true;
}
}
