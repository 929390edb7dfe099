// Offscreen renderers on an opened device over the built data folder: the cottage's level seen
// through a renderer's own camera, the oil can lit by one light, the render path's sections and
// clear colours, and the render target across a lost device. Each test reads the pixels back
// from the renderer's texture.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "d3d9resourcefixture.h"
#include "foundation/server.h"
#include "gfx2/zd3d9server.h"
#include "gfx2/zgfxserver2.h"
#include "graphics/cameraentity.h"
#include "graphics/celltreebuilder.h"
#include "graphics/level.h"
#include "graphics/lightentity.h"
#include "graphics/offscreenentityrenderer.h"
#include "graphics/offscreenlevelrenderer.h"
#include "graphics/resourcemanager.h"
#include "graphics/serverlink.h"
#include "kernel/zkernelserver.h"
#include "platform/gfx/device.h"
#include "renderpath/zrenderpath2.h"
#include "scene/zsceneserver.h"
#include "sampledisplay.h"
#include "support/capturinglog.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Graphics::CameraEntity;
using Graphics::Entity;
using Graphics::LightEntity;
using Graphics::OffscreenEntityRenderer;
using Graphics::OffscreenLevelRenderer;
using Graphics::OffscreenRendererBase;
using Graphics::ServerLink;

// The sample render path with one more section, "elsewhere": its only pass clears the half-size
// target, none draws into the section's main target.
const char* const ElsewhereSection =
    "  <Section name=\"elsewhere\" mainRenderTarget=\"SceneBuffer\">\n"
    "    <Pass name=\"half\" renderTarget=\"HalfBuffer\" clearColor=\"0 1 0 1\" clearDepth=\"1.0\"/>\n"
    "  </Section>\n";

class OffscreenRendererGlTest : public testing::Test
{
protected:
    static constexpr int Width = 160;
    static constexpr int Height = 120;
    // the renderers' default target size
    static constexpr int TargetWidth = 160;
    static constexpr int TargetHeight = 96;

    void SetUp() override
    {
        this->foundation = sampletest::OpenSampleFoundation(&this->log);
        ASSERT_NE(nullptr, this->foundation);

        this->gfx = zGfxServer2::Instance();
        this->gfx->SetDisplayMode(sampletest::WindowedMode(Width, Height));
        ASSERT_TRUE(this->gfx->OpenDisplay());

        std::string path = testenv::ReadFile(BRINHOLT_DATA_DIR "/export/shaders/renderpath.xml");
        const size_t end = path.rfind("</RenderPath>");
        ASSERT_NE(std::string::npos, end);
        path.insert(end, ElsewhereSection);
        const std::string file = testenv::MakeTempDir("offscreen") + "/renderpath.xml";
        ASSERT_TRUE(testenv::WriteFile(file, path));
        this->scene = zSceneServer::Instance();
        this->scene->SetRenderPathFilename(file.c_str());
        this->scene->SetObeyLightLinks(true);
        ASSERT_TRUE(this->scene->Open());
        this->scene->SetSectionName("default");

        this->resourceManager = Graphics::ResourceManager::Create();
        this->resourceManager->Open();
    }

    void TearDown() override
    {
        for (Ptr<OffscreenRendererBase>& renderer : this->renderers)
        {
            if (renderer->IsOpen())
            {
                renderer->Close();
            }
        }
        this->renderers.clear();
        if (this->level.isvalid())
        {
            for (Entity* entity : this->levelEntities)
            {
                this->level->RemoveEntity(entity);
            }
        }
        this->levelEntities.clear();
        ServerLink::SetLevel(0);
        this->level = 0;
        this->resourceManager->Close();
        this->resourceManager = 0;
        // closing the scene server may already close the display
        this->scene->Close();
        if (this->gfx->IsDisplayOpen())
        {
            this->gfx->CloseDisplay();
        }
        this->foundation->Close();
        delete this->foundation;
    }

    // an open renderer of the class, closed by the fixture
    template<class RENDERER> RENDERER* Open()
    {
        Ptr<RENDERER> renderer = RENDERER::Create();
        renderer->Open();
        this->renderers.push_back(renderer.get());
        return renderer;
    }

    // the graphics server's level: the cottage's room, lit from above when sun is set
    void MakeCottage(bool sun)
    {
        this->level = Graphics::Level::Create();
        Graphics::CellTreeBuilder builder;
        builder.Build(this->level, 3, bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(20.0f, 5000.0f, 20.0f)));
        ServerLink::SetLevel(this->level);
        Ptr<Entity> room = Entity::Create();
        room->SetResourceName("cottage/room");
        this->level->AttachEntity(room);
        this->levelEntities.push_back(room);
        if (sun)
        {
            Ptr<LightEntity> light = Sunlight();
            this->level->AttachEntity(light);
            this->levelEntities.push_back(light.get());
        }
    }

    // a directional white light shining straight down from 20 units up
    static Ptr<LightEntity> Sunlight()
    {
        Ptr<LightEntity> sun = LightEntity::Create();
        sun->SetLightType(zLight::Directional);
        sun->SetDiffuse(vector4(1.0f, 1.0f, 1.0f, 1.0f));
        matrix44 down;  // its z axis points down, the way the light shines
        down.m[1][1] = 0.0f;
        down.m[1][2] = 1.0f;
        down.m[2][1] = -1.0f;
        down.m[2][2] = 0.0f;
        down.set_translation(vector3(0.0f, 20.0f, 0.0f));
        sun->SetTransform(down);
        return sun;
    }

    // the camera at eye looking at target, with the target's aspect
    static void Aim(CameraEntity* camera, const vector3& eye, const vector3& target)
    {
        camera->SetCamera(zCamera2(60.0f, float(TargetWidth) / float(TargetHeight), 0.1f, 100.0f));
        matrix44 m;
        m.set_translation(eye);
        m.lookat(target, vector3(0.0f, 1.0f, 0.0f));
        camera->SetTransform(m);
    }

    // the renderer's texture as 32-bit pixels, rows from the top
    std::vector<uint32_t> ReadTarget(OffscreenRendererBase* renderer)
    {
        std::vector<uint32_t> pixels = d3d9rsrc::ReadRenderTarget(renderer->GetRenderTargetTexture(), TargetWidth, TargetHeight, zTexture2::A8R8G8B8);
        return pixels;
    }

    static uint32_t Center(const std::vector<uint32_t>& pixels)
    {
        return pixels[size_t((TargetHeight / 2) * TargetWidth + TargetWidth / 2)];
    }
    static int Red(uint32_t p) { return int((p >> 16) & 0xff); }
    static int Green(uint32_t p) { return int((p >> 8) & 0xff); }
    static int Blue(uint32_t p) { return int(p & 0xff); }
    // every pixel has this colour (alpha aside)
    static bool AllOf(const std::vector<uint32_t>& pixels, uint32_t rgb)
    {
        for (uint32_t p : pixels)
        {
            if ((p & 0x00ffffffu) != rgb)
            {
                return false;
            }
        }
        return true;
    }

    zRpPass& DepthPass()
    {
        zRenderPath2& path = this->scene->GetRenderPath();
        zRpSection& section = path.GetSection(path.FindSectionIndex("default"));
        return section.GetPass(section.FindPassIndex("depth"));
    }

    testenv::CapturingLog log;
    Foundation::Server* foundation = nullptr;
    zGfxServer2* gfx = nullptr;
    zSceneServer* scene = nullptr;
    Ptr<Graphics::ResourceManager> resourceManager;
    Ptr<Graphics::Level> level;
    std::vector<Ptr<Entity>> levelEntities;
    std::vector<Ptr<OffscreenRendererBase>> renderers;
};

TEST_F(OffscreenRendererGlTest, TheLevelIsDrawnThroughTheRenderersCameraAndTheLevelKeepsItsOwn)
{
    this->MakeCottage(true);
    CameraEntity* levelCamera = this->level->GetCamera();
    OffscreenLevelRenderer* renderer = this->Open<OffscreenLevelRenderer>();
    ASSERT_NE(nullptr, renderer->GetCamera());
    // from above the door, down onto the bare floor between the table and the west wall
    Aim(renderer->GetCamera(), vector3(-1.5f, 2.0f, 1.0f), vector3(-2.0f, 0.0f, -1.0f));
    renderer->SetPassClearColor("depth", vector4(0.0f, 0.0f, 1.0f, 1.0f));

    renderer->Render();
    const uint32_t floor = Center(this->ReadTarget(renderer));
    EXPECT_EQ(levelCamera, this->level->GetCamera()) << "the level's camera is its camera again";
    EXPECT_EQ(nullptr, renderer->GetCamera()->GetCell()) << "the renderer's camera left the tree";

    // the same view of an unlit room: what the daylight gave the floor goes
    this->level->RemoveEntity(this->levelEntities.back());
    this->levelEntities.pop_back();
    renderer->Render();
    const uint32_t dark = Center(this->ReadTarget(renderer));
    EXPECT_GT(Red(floor), Red(dark) + 60) << std::hex << floor << " " << dark;
    EXPECT_NE(0x0000ffu, floor & 0x00ffffffu) << "the floor, not the cleared background";
}

// Two renderings with other clear colours, around which the engine is found as it was left.
TEST_F(OffscreenRendererGlTest, PassClearColoursApplyWhileRenderingAndTheEngineStateComesBack)
{
    this->MakeCottage(false);
    OffscreenLevelRenderer* renderer = this->Open<OffscreenLevelRenderer>();
    // straight up out of the room: nothing but the cleared background
    Aim(renderer->GetCamera(), vector3(0.0f, 100.0f, 0.0f), vector3(0.0f, 200.0f, 0.1f));

    zCamera2 camera(45.0f, 2.0f, 0.5f, 50.0f);
    this->gfx->SetCamera(camera);
    matrix44 view;
    view.set_translation(vector3(1.0f, 2.0f, 3.0f));
    matrix44 projection;
    projection.m[0][0] = 2.0f;
    this->gfx->SetTransform(zGfxServer2::View, view);
    this->gfx->SetTransform(zGfxServer2::Projection, projection);
    this->scene->SetSectionName("elsewhere");
    const vector4 ownColor = DepthPass().GetClearColor();

    const struct
    {
        vector4 color;
        uint32_t rgb;
    } rows[] = {
        {vector4(1.0f, 0.0f, 0.0f, 1.0f), 0xff0000u},
        {vector4(0.0f, 0.0f, 1.0f, 1.0f), 0x0000ffu},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.rgb);
        // the second call replaces the first colour; a pass the section lacks is passed over
        renderer->SetPassClearColor("depth", row.color);
        renderer->SetPassClearColor("no such pass", vector4(0.0f, 1.0f, 0.0f, 1.0f));
        renderer->Render();
        EXPECT_TRUE(AllOf(this->ReadTarget(renderer), row.rgb)) << std::hex << Center(this->ReadTarget(renderer));

        EXPECT_TRUE(DepthPass().GetClearColor().isequal(ownColor, 0.0f)) << "the path's own colour";
        EXPECT_STREQ("elsewhere", this->scene->GetSectionName().Get());
        EXPECT_FLOAT_EQ(camera.GetAngleOfView(), this->gfx->GetCamera().GetAngleOfView());
        EXPECT_FLOAT_EQ(2.0f, this->gfx->GetCamera().GetAspectRatio());
        EXPECT_FLOAT_EQ(50.0f, this->gfx->GetCamera().GetFarPlane());
        EXPECT_TRUE(view.isequal(this->gfx->GetTransform(zGfxServer2::View), 0.0f));
        EXPECT_TRUE(projection.isequal(this->gfx->GetTransform(zGfxServer2::Projection), 0.0f));
        EXPECT_EQ(nullptr, DepthPass().GetRenderTarget()) << "the pass draws into the path's own target again";
    }
}

TEST_F(OffscreenRendererGlTest, ASectionWithoutAPassForItsMainTargetDrawsIntoNothingOfTheRenderers)
{
    this->MakeCottage(false);
    OffscreenLevelRenderer* renderer = this->Open<OffscreenLevelRenderer>();
    Aim(renderer->GetCamera(), vector3(0.0f, 100.0f, 0.0f), vector3(0.0f, 200.0f, 0.1f));
    renderer->SetPassClearColor("depth", vector4(1.0f, 0.0f, 0.0f, 1.0f));
    renderer->Render();
    ASSERT_TRUE(AllOf(this->ReadTarget(renderer), 0xff0000u));

    renderer->SetRenderPathSection("elsewhere");
    renderer->Render();
    EXPECT_TRUE(AllOf(this->ReadTarget(renderer), 0xff0000u)) << "the texture keeps its contents";
    EXPECT_STREQ("default", this->scene->GetSectionName().Get());
}

TEST_F(OffscreenRendererGlTest, ASectionTheRenderPathLacksIsFatal)
{
    this->MakeCottage(false);
    OffscreenLevelRenderer* renderer = this->Open<OffscreenLevelRenderer>();
    renderer->SetRenderPathSection("thumbnails");
    EXPECT_ENGINE_DEATH(renderer->Render(), "OffscreenRendererBase: invalid render path section 'thumbnails'!");
}

TEST_F(OffscreenRendererGlTest, OpeningTwiceIsAnAssertion)
{
    OffscreenLevelRenderer* renderer = this->Open<OffscreenLevelRenderer>();
    EXPECT_ENGINE_DEATH(renderer->Open(), testenv::EscapeRegex("!this->isOpen"));
}

TEST_F(OffscreenRendererGlTest, ATargetLostWithTheDeviceReportsLostUntilTheNextRendering)
{
    this->MakeCottage(false);
    OffscreenLevelRenderer* renderer = this->Open<OffscreenLevelRenderer>();
    EXPECT_EQ(TargetWidth, renderer->GetRenderTargetTexture()->GetWidth());
    EXPECT_EQ(TargetHeight, renderer->GetRenderTargetTexture()->GetHeight());
    EXPECT_TRUE(renderer->IsRenderTargetLost()) << "nothing drawn into it yet";
    renderer->Render();
    EXPECT_FALSE(renderer->IsRenderTargetLost());

    // one frame finds the device lost, the next resets it: every render target comes back empty
    static_cast<zD3D9Server*>(this->gfx)->GetD3D9Device()->SimulateDeviceLoss(1);
    EXPECT_FALSE(this->gfx->BeginFrame());
    EXPECT_FALSE(renderer->IsRenderTargetLost()) << "the contents are gone only with the reset";
    ASSERT_TRUE(this->gfx->BeginFrame());
    this->gfx->EndFrame();
    EXPECT_TRUE(renderer->IsRenderTargetLost());
    EXPECT_TRUE(renderer->IsRenderTargetLost()) << "asking does not change it";

    renderer->Render();
    EXPECT_FALSE(renderer->IsRenderTargetLost());
}

TEST_F(OffscreenRendererGlTest, OneEntityIsDrawnLitByOneLightAndKeepsNoLinksAfterwards)
{
    OffscreenEntityRenderer* renderer = this->Open<OffscreenEntityRenderer>();
    Ptr<Entity> can = Entity::Create();
    can->SetResourceName("items/oilcan");
    Ptr<LightEntity> sun = Sunlight();
    renderer->AddGraphicsEntity(can, true);
    renderer->AddLightEntity(sun);
    EXPECT_TRUE(can->IsActive());
    EXPECT_TRUE(sun->IsActive());
    // down onto the can's lid, which the light from above reaches
    Aim(renderer->GetCamera(), vector3(0.0f, 0.6f, 0.1f), vector3(0.0f, 0.16f, 0.0f));

    renderer->Render();
    const uint32_t lit = Center(this->ReadTarget(renderer));
    for (Entity* e : {static_cast<Entity*>(can.get()), static_cast<Entity*>(sun.get()),
                      static_cast<Entity*>(renderer->GetCamera())})
    {
        EXPECT_EQ(0, e->GetNumLinks(Entity::CameraLink));
        EXPECT_EQ(0, e->GetNumLinks(Entity::LightLink));
    }

    // without its light the green can is dark
    renderer->RemoveLightEntity(sun);
    EXPECT_FALSE(sun->IsActive()) << "the renderer switched it on, so it switches it off";
    renderer->Render();
    const uint32_t unlit = Center(this->ReadTarget(renderer));
    EXPECT_GT(Green(lit), Red(lit) + 20) << std::hex << lit;
    EXPECT_GT(Green(lit), Green(unlit) + 40) << std::hex << lit << " " << unlit;

    renderer->Close();
    EXPECT_FALSE(can->IsActive());
    EXPECT_EQ(0, renderer->GetNumGraphicsEntities());
}

// Who switches an entity on and off: the renderer only for entities in no level cell, only when
// asked, and never twice.
TEST_F(OffscreenRendererGlTest, TheRendererSwitchesOnAndOffOnlyEntitiesInNoCell)
{
    this->MakeCottage(false);
    Entity* room = this->levelEntities.front();
    Ptr<Entity> can = Entity::Create();
    can->SetResourceName("items/oilcan");
    Ptr<Entity> letter = Entity::Create();
    letter->SetResourceName("items/letter");
    OffscreenEntityRenderer* renderer = this->Open<OffscreenEntityRenderer>();

    renderer->AddGraphicsEntity(room, true);
    renderer->AddGraphicsEntity(can, true);
    renderer->AddGraphicsEntity(letter, false);
    EXPECT_TRUE(room->IsActive());
    EXPECT_TRUE(can->IsActive());
    EXPECT_FALSE(letter->IsActive());
    EXPECT_ENGINE_DEATH(renderer->AddGraphicsEntity(can, true),
                        testenv::EscapeRegex("-1 == this->graphicsEntities.FindIndex(entity)"));
    Ptr<Entity> stranger = Entity::Create();
    EXPECT_ENGINE_DEATH(renderer->RemoveGraphicsEntity(stranger, true), testenv::EscapeRegex("-1 != index"));

    renderer->RemoveGraphicsEntity(room, true);
    EXPECT_TRUE(room->IsActive()) << "the level's entity stays the level's";
    EXPECT_NE(nullptr, room->GetCell());
    renderer->RemoveGraphicsEntity(can, false);
    EXPECT_TRUE(can->IsActive()) << "not asked to switch it off";

    // closing lets every entity go, switching off what it may; the letter was never on
    renderer->AddGraphicsEntity(room, true);
    renderer->Close();
    EXPECT_EQ(0, renderer->GetNumGraphicsEntities());
    EXPECT_FALSE(letter->IsActive());
    EXPECT_TRUE(room->IsActive());
    can->OnDeactivate();
}
}
