// The graphics level's frame on an opened device, over the built sample data folder as the
// program reads it: the start-up script's assigns, the sample render path, the cottage's room
// and items, and the placeholder for what is missing.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "d3d9resourcefixture.h"
#include "foundation/server.h"
#include "gfx2/zgfxserver2.h"
#include "graphics/cameraentity.h"
#include "graphics/celltreebuilder.h"
#include "graphics/level.h"
#include "graphics/lightentity.h"
#include "graphics/resource.h"
#include "graphics/resourcemanager.h"
#include "graphics/serverlink.h"
#include "kernel/zkernelserver.h"
#include "scene/zsceneserver.h"
#include "scene/zscenenode.h"
#include "sampledisplay.h"
#include "support/capturinglog.h"

namespace
{
using Graphics::Entity;
using Graphics::LightEntity;
using Graphics::ServerLink;

// Every test gets its own engine, opened display, scene server and level, built in SetUp and taken
// down in reverse order. The entities a test places are recorded in the entities member, which
// both keeps them alive and tells TearDown what to detach.
class CottageTest : public testing::Test
{
protected:
    static constexpr int Width = 160;
    static constexpr int Height = 120;

    void SetUp() override
    {
        this->foundation = sampletest::OpenSampleFoundation(&this->log);
        ASSERT_NE(nullptr, this->foundation);

        this->gfx = zGfxServer2::Instance();
        this->gfx->SetDisplayMode(sampletest::WindowedMode(Width, Height));
        ASSERT_TRUE(this->gfx->OpenDisplay());
        this->scene = zSceneServer::Instance();
        // The path and the light link rule are set while the scene server is still closed, so that
        // Open works with them. The "shaders:" assign comes from the foundation opened above.
        this->scene->SetRenderPathFilename("shaders:renderpath.xml");
        // lights reach only what the level linked them with
        this->scene->SetObeyLightLinks(true);
        ASSERT_TRUE(this->scene->Open());

        this->resourceManager = Graphics::ResourceManager::Create();
        this->resourceManager->Open();
        this->level = Graphics::Level::Create();
        Graphics::CellTreeBuilder builder;
        // The box is given as centre and half size, so the cells cover -20 to 20 in x and z and
        // 5000 units up and down.
        builder.Build(this->level, 3, bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(20.0f, 5000.0f, 20.0f)));
        ServerLink::SetLevel(this->level);
        // The cast keeps the aspect ratio a fraction: 160 / 120 gives 1.333, while whole numbers
        // would give 1.
        this->level->GetCamera()->SetCamera(zCamera2(60.0f, float(Width) / float(Height), 0.1f, 100.0f));
    }

    void TearDown() override
    {
        // Entities leave the level while it still exists; only then are the references to them and
        // to the level dropped, and the servers closed after that.
        for (Entity* entity : this->entities)
        {
            this->level->RemoveEntity(entity);
        }
        this->entities.clear();
        ServerLink::SetLevel(0);
        this->level = 0;
        if (this->resourceManager.isvalid())
        {
            this->resourceManager->Close();
            this->resourceManager = 0;
        }
        // gtest runs TearDown even when SetUp stopped at a failed assertion. If the display did
        // not open, the scene pointer is still null here and the scene is skipped.
        if (this->scene && this->scene->IsOpen())
        {
            this->scene->Close();
        }
        if (this->gfx && this->gfx->IsDisplayOpen())
        {
            this->gfx->CloseDisplay();
        }
        this->foundation->Close();
        delete this->foundation;
    }

    // The transform is set before attaching, so the entity enters the cell tree at its final
    // position. The vector takes a reference, which is why Shape may let its own Ptr go and still
    // return a valid plain pointer; it holds until TearDown.
    Entity* Place(Entity* entity, const vector3& pos)
    {
        matrix44 m;
        m.set_translation(pos);
        entity->SetTransform(m);
        this->level->AttachEntity(entity);
        this->entities.push_back(entity);
        return entity;
    }

    Entity* Shape(const char* resourceName, const vector3& pos)
    {
        Ptr<Entity> entity = Entity::Create();
        entity->SetResourceName(resourceName);
        return this->Place(entity, pos);
    }

    // the daylight: a directional light shining straight down
    LightEntity* Sun()
    {
        Ptr<LightEntity> sun = LightEntity::Create();
        sun->SetLightType(zLight::Directional);
        sun->SetDiffuse(vector4(1.0f, 1.0f, 1.0f, 1.0f));
        matrix44 down;  // its z axis points down, the way the light shines
        // Row 2 becomes (0, -1, 0), the z axis pointing down, and row 1 becomes (0, 0, 1), so that
        // the three axes stay at right angles.
        down.m[1][1] = 0.0f;
        down.m[1][2] = 1.0f;
        down.m[2][1] = -1.0f;
        down.m[2][2] = 0.0f;
        down.set_translation(vector3(0.0f, 20.0f, 0.0f));
        sun->SetTransform(down);
        this->level->AttachEntity(sun);
        this->entities.push_back(sun.get());
        return sun;
    }

    void LookAt(const vector3& eye, const vector3& target)
    {
        matrix44 m;
        // The eye goes in first, because lookat turns the matrix towards the target from the
        // position it already holds.
        m.set_translation(eye);
        m.lookat(target, vector3(0.0f, 1.0f, 0.0f));
        this->level->GetCamera()->SetTransform(m);
    }

    // one frame as the graphics server draws it; the pixels of the presented frame
    std::vector<uint32_t> RenderFrame()
    {
        // A new frame id and a clock step of 0.04 s make this a frame of its own. The counters are
        // cleared first, so what a test reads after the call belongs to this frame alone.
        ServerLink::SetFrameId(this->gfx->GetFrameId() + 1);
        ServerLink::SetTime(ServerLink::GetTime() + 0.04);
        ServerLink::ResetCounters();
        EXPECT_TRUE(this->level->BeginRender());
        this->level->Render();
        this->level->EndRender();
        this->scene->PresentScene();

        std::vector<uint32_t> pixels = d3d9rsrc::ReadRenderTarget(nullptr, Width, Height);
        return pixels;
    }

    static uint32_t Center(const std::vector<uint32_t>& pixels)
    {
        // Rows follow each other from the start of the buffer: 60 * 160 + 80 = 9680. The camera
        // looks straight at its target, so this pixel shows what lies on the line to it.
        return pixels[size_t((Height / 2) * Width + Width / 2)];
    }
    // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xffff00ff gives 255, 0 and
    // 255.
    static int Red(uint32_t p) { return int((p >> 16) & 0xff); }
    static int Green(uint32_t p) { return int((p >> 8) & 0xff); }
    static int Blue(uint32_t p) { return int(p & 0xff); }

    testenv::CapturingLog log;
    Foundation::Server* foundation = nullptr;
    zGfxServer2* gfx = nullptr;
    zSceneServer* scene = nullptr;
    Ptr<Graphics::ResourceManager> resourceManager;
    Ptr<Graphics::Level> level;
    std::vector<Ptr<Entity>> entities;
};

TEST_F(CottageTest, TheCottagesObjectsLoadAndAMissingOneShowsTheSamplePlaceholder)
{
    const struct
    {
        const char* name;
        const char* child;  // a node the tree must have
    } rows[] = {
        {"cottage/room", "table"},
        {"items/oilcan", "can"},
        {"items/letter", "sheet"},
        {"nowhere/nothing", "shape"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        Ptr<Graphics::Resource> res = this->resourceManager->LoadManagedResource(row.name);
        // This holds for the missing object too: its resource counts as loaded, with the
        // placeholder's node tree containing "shape" in place of its own.
        ASSERT_TRUE(res->IsLoaded());
        EXPECT_NE(nullptr, res->GetRootNode()->Find(row.child));
        this->resourceManager->UnloadResource(res);
    }
    EXPECT_TRUE(this->log.Contains("*** RESOURCE ERROR: Failed to load object 'gfxlib:nowhere/nothing.z2'!"));
    EXPECT_FALSE(this->log.Contains("'gfxlib:cottage/")) << this->log.text;
    EXPECT_FALSE(this->log.Contains("'gfxlib:items/")) << this->log.text;
}

TEST_F(CottageTest, TheDaylightLightsTheFloorAndAnIntensityOfZeroDarkensItFromTheNextFrame)
{
    this->Shape("cottage/room", vector3(0.0f, 0.0f, 0.0f));
    LightEntity* sun = this->Sun();
    // from above the door, down onto the bare floor between the table and the west wall
    this->LookAt(vector3(-1.5f, 2.0f, 1.0f), vector3(-2.0f, 0.0f, -1.0f));

    const uint32_t lit = Center(this->RenderFrame());
    // The counters must be read before the second RenderFrame, which resets them.
    EXPECT_EQ(1, ServerLink::GetCounter(ServerLink::LightVisible));
    EXPECT_EQ(1, ServerLink::GetCounter(ServerLink::ShapesLit));
    sun->SetIntensity(0.0f);
    const uint32_t dark = Center(this->RenderFrame());

    // The margins ask for a clear change and not a rounding difference: with a red of 20 in the
    // dark frame, the lit one must be above 80.
    EXPECT_GT(Red(lit), Red(dark) + 60) << std::hex << lit << " " << dark;
    EXPECT_GT(Green(lit), Green(dark) + 40) << std::hex << lit << " " << dark;
}

TEST_F(CottageTest, AnObjectWhoseScriptIsMissingIsDrawnAsTheMagentaPlaceholder)
{
    this->Shape("cottage/room", vector3(0.0f, 0.0f, 0.0f));
    // No script exists under this name, so attaching the entity falls back to the placeholder,
    // drawn at the position given here.
    this->Shape("cottage/stove", vector3(-2.0f, 0.0f, -1.0f));
    this->Sun();
    // onto the top of the box that stands in for the stove, from under the ceiling
    this->LookAt(vector3(-2.0f, 2.2f, 1.0f), vector3(-2.0f, 1.0f, -1.0f));

    const uint32_t pixel = Center(this->RenderFrame());

    EXPECT_TRUE(this->log.Contains("*** RESOURCE ERROR: Failed to load object 'gfxlib:cottage/stove.z2'!"));
    // Red and blue must each exceed twice the green plus 20. Full magenta passes with 255 against
    // 20, while a grey of 100 fails with 100 against 220, so a merely bright surface is not taken
    // for the placeholder.
    EXPECT_GT(Red(pixel), 2 * Green(pixel) + 20) << std::hex << pixel;
    EXPECT_GT(Blue(pixel), 2 * Green(pixel) + 20) << std::hex << pixel;
}
}
