// The per-light work of the frame: each light's screen rectangle and clip planes, the choice
// of shadow lights and the two shadow techniques, on the scene server with its device.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "mathlib/sphere.h"
#include "scene/zlightnode.h"
#include "scene/zsceneserver.h"
#include "scene/zshadownode.h"
#include "scene/zshapenode.h"
#include "sceneframefixture.h"
#include "support/testenv.h"

namespace
{
using scenegl::SceneFrameTest;
using scenegl::EnvI;

// the clip-space point of a world point through the current view and projection
vector4 Clip(const vector3& p)
{
    return zGfxServer2::Instance()->GetTransform(zGfxServer2::ViewProjection) * vector4(p.x, p.y, p.z, 1.0f);
}

// the screen point (0 .. 1, y down) of a world point in front of the camera
vector2 Screen(const vector3& p)
{
    const vector4 c = Clip(p);
    return vector2(c.x / c.w * 0.5f + 0.5f, 0.5f - c.y / c.w * 0.5f);
}

class LightPassTest : public SceneFrameTest
{
protected:
    void SetUp() override
    {
        SceneFrameTest::SetUp();
        this->ks->New("zroot", "/usr");
    }

    void Reopen(const std::string& xml)
    {
        this->scene->Close();
        this->scene->SetRenderPathFilename(this->Write("path.xml", xml).c_str());
        ASSERT_TRUE(this->scene->Open());
        this->gfx->SetCamera(this->camera);
    }

    // a path whose only pass draws the shadows with that technique (into a buffer of the
    // display size for MultiLight)
    void OpenShadowPath(const char* technique)
    {
        this->Reopen(std::string("<RenderPath name=\"t\" shaderPath=\"home:export/shaders\"><Shaders>"
                                 "<Shader name=\"static\" file=\"shaders:rp_static.fx\"/></Shaders>"
                                 "<RenderTarget name=\"ShadowBuffer\" format=\"A8R8G8B8\" relSize=\"1.0\"/>"
                                 "<Section name=\"default\"><Pass name=\"shadow\" drawShadows=\"") +
                     technique + "\" renderTarget=\"ShadowBuffer\"/></Section></RenderPath>");
    }

    zLightNode* Light(const std::string& name, zLight::Type type, const vector3& position, float range,
                      bool castShadows = false)
    {
        auto* light = static_cast<zLightNode*>(this->ks->New("zlightnode", ("/usr/" + name).c_str()));
        light->SetType(type);
        light->SetCastShadows(castShadows);
        light->SetPosition(position);
        light->SetLocalBox(bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(range, range, range)));
        light->SetFloat(zShaderState::LightRange, range);
        light->SetVector(zShaderState::LightDiffuse, vector4(1.0f, 1.0f, 1.0f, 1.0f));
        light->SetVector(zShaderState::LightSpecular, vector4(0.0f, 0.0f, 0.0f, 1.0f));
        light->SetVector(zShaderState::LightAmbient, vector4(0.0f, 0.0f, 0.0f, 1.0f));
        this->attached.push_back(this->NewContext(light));
        return light;
    }

    // a static shadow node of the sample caster at that place
    void Caster(const std::string& name, const vector3& position)
    {
        auto* node = static_cast<zShadowNode*>(this->ks->New("zshadownode", ("/usr/" + name).c_str()));
        node->SetMesh("meshes:samplecaster.z3d2");
        node->SetPosition(position);
        this->attached.push_back(this->NewContext(node));
    }

    // one frame; between the split and the walk nothing can be changed, so changes to the
    // contexts after Attach (which clears Occluded) go through between
    void Frame(const std::function<void()>& afterAttach = nullptr)
    {
        ASSERT_TRUE(this->scene->BeginScene(this->cameraMatrix));
        for (zRenderContext* context : this->attached)
        {
            this->scene->Attach(context);
        }
        this->scene->EndScene();
        if (afterAttach)
        {
            afterAttach();
        }
        this->scene->RenderScene();
        this->scene->PresentScene();
    }

    // the sample floor: a grey box 12 x 0.2 x 12 whose top lies at y = 0
    void Floor()
    {
        auto* floor = static_cast<zShapeNode*>(this->ks->New("zshapenode", "/usr/floor"));
        floor->SetShader("static");
        floor->SetMesh("meshes:samplebox.z3d2");
        floor->SetPosition(vector3(0.0f, -0.1f, 0.0f));
        floor->SetScale(vector3(6.0f, 0.1f, 6.0f));
        floor->SetVector(zShaderState::MatDiffuse, vector4(scenegl::Layout::FloorGrey, scenegl::Layout::FloorGrey,
                                                          scenegl::Layout::FloorGrey, 1.0f));
        this->attached.push_back(this->NewContext(floor));
        this->attached.back()->SetGlobalBox(WorldBox(floor));
    }

    // the light info of the light node (by its group's node)
    const zSceneServer::LightInfo* InfoOf(zLightNode* light)
    {
        for (int i = 0; i < this->scene->GetNumLights(); i++)
        {
            const zSceneServer::LightInfo& info = this->scene->GetLightAt(i);
            if (this->scene->GetGroupAt(info.groupIndex).sceneNode == light)
            {
                return &info;
            }
        }
        ADD_FAILURE() << "no light info for " << light->GetName();
        return nullptr;
    }

    // the lights of the shadow light array, in channel order
    std::vector<zSceneNode*> ShadowLights()
    {
        std::vector<zSceneNode*> nodes;
        for (int i = 0; i < this->scene->GetNumShadowLights(); i++)
        {
            nodes.push_back(this->scene->GetGroupAt(this->scene->GetShadowLightAt(i).groupIndex).sceneNode);
        }
        return nodes;
    }
};

//--- scissors and clip planes -------------------------------------------------------------------
TEST_F(LightPassTest, APointOrSpotLightGetsTheScreenRectangleOfItsRangeAndADirectionalOneTheWholeScreen)
{
    // the camera stands at (0, 4, 7) and looks at (0, 0.5, 0)
    const vector3 ahead(1.0f, 1.0f, 0.0f);
    zLightNode* point = this->Light("point", zLight::Point, ahead, 0.5f);
    zLightNode* spot = this->Light("spot", zLight::Spot, ahead, 0.5f);
    zLightNode* sun = this->Light("sun", zLight::Directional, ahead, 0.5f);
    zLightNode* behind = this->Light("behind", zLight::Point, vector3(0.0f, 4.0f, 20.0f), 1.0f);
    this->Frame();
    const rectangle& r = this->InfoOf(point)->scissorRect;
    EXPECT_GT(r.lo.x, 0.0f);
    EXPECT_LT(r.hi.x, 1.0f);
    EXPECT_GT(r.lo.y, 0.0f);
    EXPECT_LT(r.hi.y, 1.0f);
    // the sphere's rim seen sideways and upwards lies inside the rectangle, its double outside
    const vector3 right(this->cameraMatrix.m[0][0], this->cameraMatrix.m[0][1], this->cameraMatrix.m[0][2]);
    const vector3 up(this->cameraMatrix.m[1][0], this->cameraMatrix.m[1][1], this->cameraMatrix.m[1][2]);
    for (const vector3& rim : {ahead + right * 0.49f, ahead - right * 0.49f, ahead + up * 0.49f, ahead - up * 0.49f})
    {
        const vector2 s = Screen(rim);
        EXPECT_TRUE(s.x > r.lo.x && s.x < r.hi.x && s.y > r.lo.y && s.y < r.hi.y) << s.x << " " << s.y;
    }
    for (const vector3& far : {ahead + right * 1.5f, ahead - right * 1.5f, ahead + up * 1.5f, ahead - up * 1.5f})
    {
        const vector2 s = Screen(far);
        EXPECT_FALSE(s.x > r.lo.x && s.x < r.hi.x && s.y > r.lo.y && s.y < r.hi.y) << s.x << " " << s.y;
    }
    const rectangle& s = this->InfoOf(spot)->scissorRect;
    EXPECT_TRUE(s.lo.x == r.lo.x && s.lo.y == r.lo.y && s.hi.x == r.hi.x && s.hi.y == r.hi.y)
        << "a spot light is bounded by its range like a point light";
    const rectangle& whole = this->InfoOf(sun)->scissorRect;
    EXPECT_TRUE(whole.lo.x == 0.0f && whole.lo.y == 0.0f && whole.hi.x == 1.0f && whole.hi.y == 1.0f);
    // behind the camera: pushed onto the near plane, the rectangle stays inside the screen
    const rectangle& b = this->InfoOf(behind)->scissorRect;
    for (float v : {b.lo.x, b.lo.y, b.hi.x, b.hi.y})
    {
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << v;
    }
}

TEST_F(LightPassTest, WithFencingAPointLightGetsTheSixPlanesOfItsRangeBoxInClipSpace)
{
    const vector3 at(1.0f, 1.0f, -1.0f);
    zLightNode* point = this->Light("point", zLight::Point, at, 2.0f);
    zLightNode* spot = this->Light("spot", zLight::Spot, at, 2.0f);
    zLightNode* sun = this->Light("sun", zLight::Directional, at, 2.0f);
    this->Frame();
    for (zLightNode* light : {point, spot})
    {
        const zArray<vector4>& planes = this->InfoOf(light)->clipPlanes;
        ASSERT_EQ(6, planes.Size());
        auto inside = [&](const vector3& p) {
            const vector4 c = Clip(p);
            for (int i = 0; i < planes.Size(); i++)
            {
                const vector4& q = planes[i];
                if (q.x * c.x + q.y * c.y + q.z * c.z + q.w * c.w < -1e-4f)
                {
                    return false;
                }
            }
            return true;
        };
        const struct
        {
            vector3 offset;
            bool inside;
        } cases[] = {
            {vector3(0.0f, 0.0f, 0.0f), true},     {vector3(1.9f, -1.9f, 1.9f), true},
            {vector3(-1.9f, 1.9f, -1.9f), true},   {vector3(2.1f, 0.0f, 0.0f), false},
            {vector3(0.0f, -2.1f, 0.0f), false},   {vector3(0.0f, 0.0f, 2.1f), false},
            {vector3(-2.1f, 0.0f, -2.1f), false},
        };
        for (const auto& c : cases)
        {
            EXPECT_EQ(c.inside, inside(at + c.offset)) << light->GetName() << " " << c.offset.x << " " << c.offset.y
                                                        << " " << c.offset.z;
        }
    }
    EXPECT_EQ(0, this->InfoOf(sun)->clipPlanes.Size());
    EXPECT_EQ(0, this->gfx->GetClipPlanes().Size()) << "the planes are cleared after the lit phases";

    this->scene->SetClipPlaneFencing(false);
    this->Frame();
    EXPECT_EQ(0, this->InfoOf(point)->clipPlanes.Size());
}

TEST_F(LightPassTest, ALightTypeOutsideTheKnownOnesIsFatal)
{
    zLightNode* odd = this->Light("odd", zLight::Point, vector3(0.0f, 1.0f, 0.0f), 1.0f);
    odd->SetType(zLight::Type(3));
    ASSERT_TRUE(this->scene->BeginScene(this->cameraMatrix));
    this->scene->Attach(this->attached.back());
    this->scene->EndScene();
    EXPECT_ENGINE_DEATH(this->scene->RenderScene(), "zSceneServer::ComputeLightScissors\\(\\): unsupported light type!");
}

//--- the sample path's pixels: a small light lights only its rectangle -----------------------------
TEST_F(LightPassTest, ALightOfSmallRangeLightsOnlyTheFloorWithinItsRange)
{
    this->Floor();
    this->Light("lamp", zLight::Point, vector3(1.5f, 0.5f, 1.5f), 1.0f);
    this->Frame();
    this->Frame();
    const std::vector<uint32_t> screen = this->ReadPixels(nullptr);
    const float ambient = scenegl::Layout::FloorGrey * scenegl::Layout::EffectAmbient;
    // under the lamp: ambient and the full light from above
    const uint32_t under = At(screen, vector3(1.5f, 0.0f, 1.5f));
    EXPECT_GT(scenegl::Red(under), int(255.0f * (ambient + 0.5f))) << scenegl::Rgb(under);
    // the effect has no fall-off: beside the lamp on the screen only the light's rectangle
    // keeps its pass off the floor, which keeps the unlit colour
    for (const vector3& away : {vector3(-2.0f, 0.0f, -1.0f), vector3(-1.5f, 0.0f, 2.0f), vector3(-2.5f, 0.0f, 1.0f)})
    {
        const uint32_t pixel = At(screen, away);
        EXPECT_TRUE(scenegl::NearColor(pixel, ambient, ambient, ambient, 4)) << scenegl::Rgb(pixel);
    }
}

TEST_F(LightPassTest, WithFencingALightsPassStaysInsideItsRangeBoxWhereTheRectangleAloneLetsItOut)
{
    this->Floor();
    const vector3 lamp(1.5f, 0.5f, 1.5f);
    const float range = 1.0f;
    zLightNode* light = this->Light("lamp", zLight::Point, lamp, range);
    const float ambient = scenegl::Layout::FloorGrey * scenegl::Layout::EffectAmbient;
    // lit at all: the light comes in from above everywhere on the floor, at a slant far off
    const int litRed = int(255.0f * ambient) + 12;
    for (bool fencing : {false, true})
    {
        SCOPED_TRACE(fencing ? "fencing on" : "fencing off");
        this->scene->SetClipPlaneFencing(fencing);
        this->Frame();
        this->Frame();
        const std::vector<uint32_t> screen = this->ReadPixels(nullptr);
        const rectangle r = this->InfoOf(light)->scissorRect;
        // floor points seen inside the light's rectangle: those well inside the range box are lit
        // either way; those well outside it are lit only while the rectangle alone bounds the pass
        int inside = 0;
        int outside = 0;
        for (float x = -2.0f; x <= 4.0f; x += 0.25f)
        {
            for (float z = -2.0f; z <= 4.0f; z += 0.25f)
            {
                const vector3 p(x, 0.0f, z);
                const vector2 s = Screen(p);
                const float m = 0.02f;
                if (!(s.x > r.lo.x + m && s.x < r.hi.x - m && s.y > r.lo.y + m && s.y < r.hi.y - m))
                {
                    continue;
                }
                const float dx = std::fabs(x - lamp.x);
                const float dz = std::fabs(z - lamp.z);
                const uint32_t pixel = At(screen, p);
                if (dx < range - 0.2f && dz < range - 0.2f)
                {
                    inside++;
                    EXPECT_GT(scenegl::Red(pixel), litRed) << x << " " << z << " " << scenegl::Rgb(pixel);
                }
                else if (dx > range + 0.2f || dz > range + 0.2f)
                {
                    outside++;
                    if (fencing)
                    {
                        EXPECT_TRUE(scenegl::NearColor(pixel, ambient, ambient, ambient, 4))
                            << x << " " << z << " " << scenegl::Rgb(pixel);
                    }
                    else
                    {
                        EXPECT_GT(scenegl::Red(pixel), litRed) << x << " " << z << " " << scenegl::Rgb(pixel);
                    }
                }
            }
        }
        // the camera looks down at the floor: the rectangle around the range sphere takes in
        // floor beyond the box behind and before the lamp
        EXPECT_GT(inside, 4);
        EXPECT_GT(outside, 4);
    }
}

TEST_F(LightPassTest, OnlyAShapeReachingOutOfALightsRangeBoxIsDrawnWithItsPlanes)
{
    // the floor runs far beyond the lamp's box; the block stands well inside it
    this->Floor();
    auto* block = static_cast<zShapeNode*>(this->ks->New("zshapenode", "/usr/block"));
    block->SetShader("static");
    block->SetMesh("meshes:samplebox.z3d2");
    block->SetPosition(vector3(1.5f, 0.25f, 1.5f));
    block->SetScale(vector3(0.25f, 0.25f, 0.25f));
    block->SetVector(zShaderState::MatDiffuse, vector4(0.8f, 0.8f, 0.8f, 1.0f));
    this->attached.push_back(this->NewContext(block));
    this->attached.back()->SetGlobalBox(WorldBox(block));
    zLightNode* lamp = this->Light("lamp", zLight::Point, vector3(1.5f, 1.0f, 1.5f), 1.5f);
    zLightNode* sun = this->Light("sun", zLight::Directional, vector3(0.0f, 5.0f, 0.0f), 1.0f);
    auto groupOf = [&](zSceneNode* node) -> const zSceneServer::Group* {
        for (int i = 0; i < this->scene->GetNumGroups(); i++)
        {
            if (this->scene->GetGroupAt(i).sceneNode == node)
            {
                return &this->scene->GetGroupAt(i);
            }
        }
        ADD_FAILURE() << "no group for " << node->GetName();
        return nullptr;
    };
    std::vector<uint32_t> screens[2];
    for (bool fencing : {true, false})
    {
        SCOPED_TRACE(fencing ? "fencing on" : "fencing off");
        this->scene->SetClipPlaneFencing(fencing);
        this->Frame();
        this->Frame();
        screens[fencing ? 0 : 1] = this->ReadPixels(nullptr);
        auto* floor = static_cast<zSceneNode*>(this->ks->Lookup("/usr/floor"));
        ASSERT_NE(nullptr, floor);
        const zSceneServer::Group* blockGroup = groupOf(block);
        const zSceneServer::Group* floorGroup = groupOf(floor);
        ASSERT_TRUE(blockGroup && floorGroup);
        EXPECT_TRUE(this->scene->IsInsideLightFence(*blockGroup, *this->InfoOf(lamp)));
        EXPECT_EQ(!fencing, this->scene->IsInsideLightFence(*floorGroup, *this->InfoOf(lamp)))
            << "without fencing a light has no planes to reach out of";
        EXPECT_TRUE(this->scene->IsInsideLightFence(*floorGroup, *this->InfoOf(sun))) << "a directional light has none";
        // moved so that it pokes out of the box's side, the block needs the planes
        block->SetPosition(vector3(3.0f, 0.25f, 1.5f));
        this->Frame();
        EXPECT_EQ(!fencing, this->scene->IsInsideLightFence(*groupOf(block), *this->InfoOf(lamp)));
        block->SetPosition(vector3(1.5f, 0.25f, 1.5f));
    }
    // drawn without its planes, the block inside the box looks as it does unfenced
    for (const vector3& p : {vector3(1.5f, 0.5f, 1.5f), vector3(1.5f, 0.25f, 1.75f), vector3(1.3f, 0.4f, 1.75f)})
    {
        EXPECT_EQ(scenegl::Rgb(At(screens[1], p)), scenegl::Rgb(At(screens[0], p))) << p.x << " " << p.y << " " << p.z;
    }
}

//--- shadow lights ------------------------------------------------------------------------------
TEST_F(LightPassTest, ShadowLightsAreChosenByPriorityWithDirectionalLightsFirst)
{
    this->OpenShadowPath("Simple");
    // the camera is at (0, 4, 7): distances along +z from it
    zLightNode* near5 = this->Light("near5", zLight::Point, vector3(0.0f, 4.0f, -3.0f), 5.0f, true);    // -2
    zLightNode* far100 = this->Light("far100", zLight::Point, vector3(0.0f, 4.0f, -33.0f), 100.0f, true);  // -0.4
    zLightNode* sun = this->Light("sun", zLight::Directional, vector3(0.0f, 4.0f, 0.0f), 1.0f, true);
    this->Frame();
    std::vector<zSceneNode*> chosen = this->ShadowLights();
    ASSERT_EQ(3u, chosen.size());
    // channel order is the order of arrival while the array fills
    EXPECT_EQ(near5, chosen[0]);
    EXPECT_EQ(far100, chosen[1]);
    EXPECT_EQ(sun, chosen[2]);

    // the fourth fills the array; the fifth (priority -0.5) takes the place and channel of the
    // lowest (-2); a later light of the same priority as the lowest does not
    zLightNode* fourth = this->Light("fourth", zLight::Point, vector3(0.0f, 4.0f, -13.0f), 40.0f, true);  // -0.5
    zLightNode* fifth = this->Light("fifth", zLight::Point, vector3(0.0f, 4.0f, -1.0f), 16.0f, true);     // -0.5
    this->Light("tie", zLight::Point, vector3(0.0f, 4.0f, -13.0f), 40.0f, true);                          // -0.5
    this->Frame();
    chosen = this->ShadowLights();
    ASSERT_EQ(4u, chosen.size());
    EXPECT_EQ(fifth, chosen[0]) << "near5 was the lowest";
    EXPECT_EQ(far100, chosen[1]);
    EXPECT_EQ(sun, chosen[2]);
    EXPECT_EQ(fourth, chosen[3]);
}

TEST_F(LightPassTest, ALightWithoutShadowIntensityOrWhoseContextMayNotCastOrIsHiddenIsNeverAShadowLight)
{
    this->OpenShadowPath("Simple");
    zLightNode* off = this->Light("off", zLight::Point, vector3(0.0f, 4.0f, -3.0f), 5.0f, false);
    zLightNode* faint = this->Light("faint", zLight::Point, vector3(0.0f, 4.0f, -3.0f), 5.0f, true);
    faint->SetFloat(zShaderState::LightShadowIntensity, 0.0f);
    this->Light("barred", zLight::Point, vector3(0.0f, 4.0f, -3.0f), 5.0f, true);
    zRenderContext* barred = this->attached.back();
    barred->SetFlags(barred->GetFlags() & ~uint32_t(zRenderContext::CastShadows));
    // the casters make volumes for point and directional lights only
    this->Light("spot", zLight::Spot, vector3(0.0f, 4.0f, -3.0f), 5.0f, true);
    this->Light("hidden", zLight::Point, vector3(0.0f, 4.0f, -3.0f), 5.0f, true);
    zRenderContext* hidden = this->attached.back();
    zLightNode* chosen = this->Light("chosen", zLight::Point, vector3(0.0f, 4.0f, -3.0f), 5.0f, true);
    this->Caster("caster", vector3(0.0f, 1.0f, 0.0f));
    this->Frame([&] { hidden->SetFlags(hidden->GetFlags() | zRenderContext::Occluded); });
    ASSERT_EQ(1, this->scene->GetNumShadowLights());
    EXPECT_EQ(chosen, this->ShadowLights()[0]);
    (void)off;
}

TEST_F(LightPassTest, TheShadowMaskHoldsTheContextTimesTheLightIntensityInTheLightsChannel)
{
    this->OpenShadowPath("MultiLight");
    for (int i = 0; i < 2; i++)
    {
        this->Light("first" + std::to_string(i), zLight::Point, vector3(0.0f, 4.0f, -3.0f), 5.0f, true);
    }
    zLightNode* third = this->Light("third", zLight::Point, vector3(0.0f, 4.0f, -3.0f), 5.0f, true);
    third->SetFloat(zShaderState::LightShadowIntensity, 0.5f);
    this->attached.back()->SetShadowIntensity(0.8f);
    this->Frame();
    ASSERT_EQ(3, this->scene->GetNumShadowLights());
    const vector4& mask = this->scene->GetShadowLightAt(2).shadowLightMask;
    EXPECT_FLOAT_EQ(0.0f, mask.x);
    EXPECT_FLOAT_EQ(0.0f, mask.y);
    EXPECT_FLOAT_EQ(0.4f, mask.z);
    EXPECT_FLOAT_EQ(0.0f, mask.w);
}

TEST_F(LightPassTest, SimpleDrawsTheCastersForTheFirstShadowLightOnlyAndMultiLightForUpToFour)
{
    const struct
    {
        const char* technique;
        int numLights;
        int drawn;  // caster instances drawn: casters times lights
    } cases[] = {
        {"Simple", 3, 2}, {"MultiLight", 3, 6}, {"MultiLight", 5, 8}, {"Simple", 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.technique) + " " + std::to_string(c.numLights));
        this->attached.clear();
        if (zRoot* usr = this->ks->Lookup("/usr"))
        {
            usr->Release();
        }
        this->ks->New("zroot", "/usr");
        this->OpenShadowPath(c.technique);
        this->Caster("a", vector3(0.0f, 1.0f, 0.0f));
        this->Caster("b", vector3(1.0f, 1.0f, 0.0f));
        for (int i = 0; i < c.numLights; i++)
        {
            this->Light("l" + std::to_string(i), zLight::Point, vector3(float(i), 4.0f, 0.0f), 50.0f, true);
        }
        this->Frame();
        this->Frame();
        EXPECT_EQ(c.drawn, EnvI("watchSceneNumInstances"));
    }
}

TEST_F(LightPassTest, WithLightLinksTheShadowPassDrawsACasterOnlyForItsLinkedLights)
{
    this->OpenShadowPath("MultiLight");
    this->Caster("a", vector3(0.0f, 1.0f, 0.0f));
    zRenderContext* a = this->attached.back();
    this->Caster("b", vector3(1.0f, 1.0f, 0.0f));
    zRenderContext* b = this->attached.back();
    std::vector<zRenderContext*> lights;
    for (int i = 0; i < 3; i++)
    {
        this->Light("l" + std::to_string(i), zLight::Point, vector3(float(i), 4.0f, 0.0f), 50.0f, true);
        lights.push_back(this->attached.back());
    }
    a->AddLink(lights[1]);
    b->AddLink(lights[2]);
    b->AddLink(lights[0]);
    const struct
    {
        bool obey;
        int drawn;
    } rows[] = {{true, 3}, {false, 6}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.obey);
        this->scene->SetObeyLightLinks(row.obey);
        this->Frame();
        this->Frame();
        EXPECT_EQ(3, this->scene->GetNumShadowLights());
        EXPECT_EQ(row.drawn, EnvI("watchSceneNumInstances")) << "a for one light, b for two";
    }
}

//--- the two techniques' pixels on the sample scene ---------------------------------------------
// The sample scene with a second shadow-casting point light mirrored across x, drawn by a path
// whose depth pass lays down the scene's depth and whose shadow pass writes each shadow light's
// volumes into its channel of a buffer: a compose effect adds ShadowIndex where the stencil
// count is not 0 and resets the count for the next light.
class ShadowBufferTest : public LightPassTest
{
protected:
    void SetUp() override
    {
        LightPassTest::SetUp();
        this->LoadSampleScene();
        auto* mirrored = static_cast<zLightNode*>(this->ks->New("zlightnode", "/usr/sample/mirrored"));
        mirrored->SetPosition(vector3(-scenegl::Layout::LightX, scenegl::Layout::LightY, scenegl::Layout::LightZ));
        mirrored->SetLocalBox(bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(50.0f, 50.0f, 50.0f)));
        mirrored->SetCastShadows(true);
        mirrored->SetFloat(zShaderState::LightRange, 50.0f);
        mirrored->SetFloat(zShaderState::LightShadowIntensity, 0.75f);
        mirrored->SetVector(zShaderState::LightDiffuse, vector4(1.0f, 1.0f, 1.0f, 1.0f));
        mirrored->SetVector(zShaderState::LightSpecular, vector4(0.0f, 0.0f, 0.0f, 1.0f));
        mirrored->SetVector(zShaderState::LightAmbient, vector4(0.0f, 0.0f, 0.0f, 1.0f));
        this->attached.push_back(this->NewContext(mirrored));
        this->Write("compose_vs_3_0_ps_3_0", R"(<?xml version="1.0"?>
<effect>
  <parameter name="ShadowIndex" type="float4" value="0 0 0 0"/>
  <technique name="Default">
    <pass name="p0">
      <state name="ZEnable" value="false"/>
      <state name="ZWriteEnable" value="false"/>
      <state name="CullMode" value="none"/>
      <state name="ColorWriteEnable" value="15"/>
      <state name="AlphaBlendEnable" value="true"/>
      <state name="SrcBlend" value="one"/>
      <state name="DestBlend" value="one"/>
      <state name="StencilEnable" value="true"/>
      <state name="TwoSidedStencilMode" value="false"/>
      <state name="StencilFunc" value="notequal"/>
      <state name="StencilRef" value="0"/>
      <state name="StencilMask" value="255"/>
      <state name="StencilWriteMask" value="255"/>
      <state name="StencilFail" value="keep"/>
      <state name="StencilZFail" value="keep"/>
      <state name="StencilPass" value="zero"/>
      <vertex><![CDATA[
in vec3 position;
void main()
{
    gl_Position = vec4(position.x < 0.0 ? -1.0 : 1.0, position.y > 0.0 ? 1.0 : -1.0, 0.0, 1.0);
}
]]></vertex>
      <fragment><![CDATA[
out vec4 fragColor;
void main()
{
    fragColor = ShadowIndex;
}
]]></fragment>
    </pass>
  </technique>
</effect>
)");
    }

    void OpenBufferPath(const char* technique)
    {
        this->Reopen(std::string("<RenderPath name=\"t\" shaderPath=\"home:export/shaders\"><Shaders>"
                                 "<Shader name=\"rp_scene\" file=\"shaders:rp_scene.fx\"/>"
                                 "<Shader name=\"static\" file=\"shaders:rp_static.fx\"/>"
                                 "<Shader name=\"compose\" file=\"") +
                     this->dir + "/compose.fx\"/></Shaders>"
                                 "<RenderTarget name=\"SceneBuffer\" format=\"A8R8G8B8\" relSize=\"1.0\"/>"
                                 "<RenderTarget name=\"ShadowBuffer\" format=\"A8R8G8B8\" relSize=\"1.0\"/>"
                                 "<Section name=\"default\"><Pass name=\"depth\" renderTarget=\"SceneBuffer\" "
                                 "clearColor=\"0 0 0 1\" clearDepth=\"1\" clearStencil=\"0\">"
                                 "<Phase shader=\"rp_scene\" sort=\"None\" lightMode=\"Off\">"
                                 "<Sequence shader=\"static\"/></Phase></Pass>"
                                 "<Pass name=\"shadow\" shader=\"compose\" drawShadows=\"" +
                     technique + "\" renderTarget=\"ShadowBuffer\"/></Section></RenderPath>");
    }

    // where the ray from the light at lightX (the sample light's height and depth) through the
    // red box's centre meets the floor
    static vector3 RedShadowFrom(float lightX)
    {
        const vector3 light(lightX, scenegl::Layout::LightY, scenegl::Layout::LightZ);
        const vector3 through = scenegl::Layout::RedBoxCenter();
        const float t = light.y / (light.y - through.y);
        return vector3(light.x + t * (through.x - light.x), 0.0f, light.z + t * (through.z - light.z));
    }
};

TEST_F(ShadowBufferTest, MultiLightWritesEachShadowLightsVolumesIntoItsOwnChannel)
{
    this->OpenBufferPath("MultiLight");
    this->RenderFrame();
    // the sample light (intensity 0.5) is channel 0, red; the mirrored one (0.75) channel 1,
    // green; the sun casts no shadow
    ASSERT_EQ(2, this->scene->GetNumShadowLights());
    const std::vector<uint32_t> buffer = this->ReadPixels(this->Target("ShadowBuffer"));
    const struct
    {
        const char* where;
        vector3 point;
        float red, green;
    } cases[] = {
        {"the sample light's shadow", RedShadowFrom(scenegl::Layout::LightX), 0.5f, 0.0f},
        {"the mirrored light's shadow", RedShadowFrom(-scenegl::Layout::LightX), 0.0f, 0.75f},
        {"lit by both", vector3(0.0f, 0.0f, 3.0f), 0.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        const uint32_t pixel = At(buffer, c.point);
        EXPECT_TRUE(scenegl::NearColor(pixel, c.red, c.green, 0.0f, 3)) << c.where << ": " << scenegl::Rgb(pixel);
    }
}

TEST_F(ShadowBufferTest, SimpleDrawsOnlyTheFirstChosenLightsVolumes)
{
    // the Simple pass writes no buffer; the stencil it leaves is read by the sample path's lit
    // pass (the fixture opened the sample path), so its pixels show which light's shadow was
    // drawn: both lights' lit passes test the one stencil
    this->RenderFrame();
    ASSERT_EQ(2, this->scene->GetNumShadowLights());
    EXPECT_EQ(this->scene->GetGroupAt(this->scene->GetShadowLightAt(0).groupIndex).sceneNode,
              this->ks->Lookup("/usr/sample/light"));
    const std::vector<uint32_t> screen = this->ReadPixels(nullptr);
    const uint32_t first = At(screen, RedShadowFrom(scenegl::Layout::LightX));
    const uint32_t second = At(screen, RedShadowFrom(-scenegl::Layout::LightX));
    EXPECT_LT(scenegl::Red(first) + 20, scenegl::Red(second))
        << "only the first light's shadow darkens the floor: " << scenegl::Rgb(first) << " / " << scenegl::Rgb(second);
}
}
