// The post-effect server on an opened device over the built sample data folder as the program
// reads it: which region is chosen, how the look blends toward it, what the light and the sky
// receive, the fatal texts of missing textures, and the sample render path's post pass showing
// the look on screen.
#include "posteffects/server.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "d3d9resourcefixture.h"
#include "file/zfileserver2.h"
#include "foundation/server.h"
#include "gfx2/zgfxserver2.h"
#include "gfx2/zshaderstate.h"
#include "graphics/cameraentity.h"
#include "graphics/celltreebuilder.h"
#include "graphics/level.h"
#include "graphics/lightentity.h"
#include "graphics/resourcemanager.h"
#include "graphics/serverlink.h"
#include "kernel/zkernelserver.h"
#include "scene/zsceneserver.h"
#include "sampledisplay.h"
#include "support/capturinglog.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "variable/zvariableserver.h"

namespace
{
using PostEffects::Entity;
using PostEffects::Params;

// Drives the post-effect server with hand-set frame times and reads the results where they arrive:
// in the global shader variables, on the light and sky entities, and in the pixels of the
// presented frame. SetUp opens the foundation and the display and creates the server, but each
// test opens the server itself. A test attaches regions made by Region() and Default(), moves the
// point of interest and calls Frame(), which chooses a region and moves the look toward it. Where
// the picture matters, OpenScene() comes first and RenderCentre() draws a frame after the look has
// been applied.
const char* const GardenSky = "textures:sky/garden.dds";

class PostEffectServerTest : public testing::Test
{
protected:
    // The camera's aspect ratio and the pixel index in RenderCentre() both come from these two
    // sizes, so they can be changed here alone.
    static constexpr int Width = 64;
    static constexpr int Height = 48;

    // The order matters: the foundation has to be open before the graphics server's instance is
    // fetched, and the display mode is set before the display opens with it.
    void SetUp() override
    {
        this->foundation = sampletest::OpenSampleFoundation(&this->log);
        ASSERT_NE(nullptr, this->foundation);
        this->gfx = zGfxServer2::Instance();
        this->gfx->SetDisplayMode(sampletest::WindowedMode(Width, Height));
        ASSERT_TRUE(this->gfx->OpenDisplay());
        this->server = PostEffects::Server::Create();
    }

    // Takes things down in reverse: the post-effect server first, then the level and its
    // resources, the scene, the display, and the foundation last, since the others live on it.
    void TearDown() override
    {
        // Some tests have closed the server by the time they end.
        if (this->server->IsOpen())
        {
            this->server->Close();
        }
        this->server = 0;
        // The level exists only in tests that called OpenScene().
        if (this->level.isvalid())
        {
            // The global link is cleared before the level is let go, so it never points at a dead
            // level; the resource manager closes after the level that uses its resources.
            Graphics::ServerLink::SetLevel(0);
            this->level = 0;
            this->resourceManager->Close();
            this->resourceManager = 0;
        }
        // Null unless OpenScene() ran.
        if (this->scene && this->scene->IsOpen())
        {
            this->scene->Close();
        }
        if (this->gfx->IsDisplayOpen())
        {
            this->gfx->CloseDisplay();
        }
        this->foundation->Close();
        delete this->foundation;
    }

    // a sphere of radius 10 around pos, or a box of that size
    Ptr<Entity> Region(Entity::ShapeType shape, const vector3& pos, float fadeTime)
    {
        Ptr<Entity> entity = Entity::Create();
        entity->SetShapeType(shape);
        matrix44 m;
        // Scaling comes before moving, so the position itself is not scaled: pos x 100 stays 100
        // and does not become 1000. The scale is a sphere's radius but a box's full edge, so a box
        // reaches 5 to each side of pos and a sphere 10.
        m.scale(vector3(10.0f, 10.0f, 10.0f));
        m.translate(pos);
        entity->SetTransform(m);
        entity->SetFadeTime(fadeTime);
        return entity;
    }

    // The entity the server falls back to when no region holds the point of interest. Its fade
    // time is left as created; a test that wants the change back to it at once sets 0.
    Ptr<Entity> Default()
    {
        Ptr<Entity> entity = Entity::Create();
        entity->SetDefaultEntity(true);
        return entity;
    }

    // the server's frame at time t
    void Frame(double t)
    {
        this->server->SetTime(t);
        this->server->OnFrame();
    }

    // Reads the global variable the server writes for the shaders, not the server's own
    // parameters, so a value that was blended but never handed on would be noticed.
    static float FloatVar(const char* name)
    {
        zVariableServer* vars = zVariableServer::Instance();
        return vars->GetFloatVariable(vars->GetVariableHandleByName(name));
    }

    static vector4 VectorVar(const char* name)
    {
        zVariableServer* vars = zVariableServer::Instance();
        return vars->GetVectorVariable(vars->GetVariableHandleByName(name));
    }

    // The reference points into the sky entity's own shader overrides, so it is good only as long
    // as that entity lives. The server writes these values during its frame and clears the
    // textures on Close.
    static const zShaderArg& SkyArg(Graphics::Entity* sky, zShaderState::Param p)
    {
        return sky->GetRenderContext().GetShaderOverrides().GetArg(p);
    }

    // the sample render path over an empty level looking into the void: the screen shows the
    // scene buffer's clear colour through the post pass
    void OpenScene()
    {
        // The scene server is borrowed from its singleton: TearDown closes it but does not delete
        // it.
        this->scene = zSceneServer::Instance();
        this->scene->SetRenderPathFilename("shaders:renderpath.xml");
        ASSERT_TRUE(this->scene->Open());
        // The resource manager opens before the level is made, and TearDown closes it after the
        // level is gone.
        this->resourceManager = Graphics::ResourceManager::Create();
        this->resourceManager->Open();
        this->level = Graphics::Level::Create();
        Graphics::CellTreeBuilder builder;
        builder.Build(this->level, 1, bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(100.0f, 100.0f, 100.0f)));
        Graphics::ServerLink::SetLevel(this->level);
        this->level->GetCamera()->SetCamera(zCamera2(60.0f, float(Width) / float(Height), 0.1f, 100.0f));
    }

    // the centre pixel of the presented frame, 0xAARRGGBB
    uint32_t RenderCentre()
    {
        // Plays one whole frame by hand: frame id and counters first, then the level, then the
        // presenting. The pixels are read only after PresentScene, so the post pass is in them.
        Graphics::ServerLink::SetFrameId(this->gfx->GetFrameId() + 1);
        Graphics::ServerLink::ResetCounters();
        EXPECT_TRUE(this->level->BeginRender());
        this->level->Render();
        this->level->EndRender();
        this->scene->PresentScene();
        const std::vector<uint32_t> pixels = d3d9rsrc::ReadRenderTarget(nullptr, Width, Height);
        // Rows are stored one after another from the top: (48 / 2) * 64 + 64 / 2 = 1568 is the
        // pixel in the middle.
        return pixels[size_t((Height / 2) * Width + Width / 2)];
    }

    // The foundation is given a pointer to this log, so the log has to outlive it; TearDown
    // deletes the foundation before any member is destroyed.
    testenv::CapturingLog log;
    Foundation::Server* foundation = nullptr;
    // Borrowed from the singleton, unlike the foundation, which the fixture deletes.
    zGfxServer2* gfx = nullptr;
    zSceneServer* scene = nullptr;
    Ptr<Graphics::ResourceManager> resourceManager;
    Ptr<Graphics::Level> level;
    // TearDown empties this pointer itself; left to the destructor, the server would outlive the
    // foundation.
    Ptr<PostEffects::Server> server;
};

TEST_F(PostEffectServerTest, TheFirstAttachedOfEqualPrioritiesWinsAndOnlyAHigherOneReplacesIt)
{
    this->server->Open();
    Ptr<Entity> fallback = this->Default();
    Ptr<Entity> a = this->Region(Entity::Sphere, vector3(0.0f, 0.0f, 0.0f), 0.0f);
    Ptr<Entity> b = this->Region(Entity::Box, vector3(0.0f, 0.0f, 0.0f), 0.0f);
    Ptr<Entity> c = this->Region(Entity::Sphere, vector3(0.0f, 0.0f, 0.0f), 0.0f);
    Ptr<Entity> far = this->Region(Entity::Sphere, vector3(100.0f, 0.0f, 0.0f), 0.0f);
    // The others keep the priority they were created with, so only c stands above them once it is
    // enabled.
    c->SetPriority(1);
    c->SetEnabled(false);
    // The fade time that counts is that of the entity blended to, so the fallback needs 0 as well
    // for the third row to change at once.
    fallback->SetFadeTime(0.0f);
    this->server->AttachEntity(fallback);
    // a goes in before b, and that order alone decides between them, since both hold the origin
    // with equal priority.
    this->server->AttachEntity(a);
    this->server->AttachEntity(b);
    this->server->AttachEntity(c);
    this->server->AttachEntity(far);
    EXPECT_EQ(fallback.get(), this->server->GetDefaultEntity());

    const struct
    {
        const char* what;
        vector3 point;
        bool cEnabled;
        Entity* expected;
    } rows[] = {
        {"a and b hold it alike, c is disabled: a came first", vector3(0.0f, 0.0f, 0.0f), false, a.get()},
        {"a higher priority wins though attached later", vector3(0.0f, 0.0f, 0.0f), true, c.get()},
        {"outside every region the default holds", vector3(50.0f, 0.0f, 0.0f), true, fallback.get()},
        {"a region of its own", vector3(100.0f, 0.0f, 0.0f), true, far.get()},
    };
    double t = 0.0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        c->SetEnabled(row.cEnabled);
        this->server->SetPointOfInterest(row.point);
        this->Frame(t += 0.1);  // fade 0: each change is taken at once
        EXPECT_EQ(row.expected, this->server->GetBlendTargetEntity());
        // The target has changed, yet no blend is left running, because a fade of 0 ends in the
        // frame that begins it.
        EXPECT_FALSE(this->server->IsBlending());
    }
}

TEST_F(PostEffectServerTest, ATwoSecondFadeAtHalfSecondFramesMovesAThirdTwoThirdsAllThenTakesTheTarget)
{
    this->server->Open();
    Ptr<Entity> fallback = this->Default();
    Ptr<Entity> region = this->Region(Entity::Sphere, vector3(0.0f, 0.0f, 0.0f), 2.0f);
    region->GetParams().saturation = 0.4f;
    region->GetParams().fogNearDist = 30.0f;
    region->GetParams().balance = vector4(1.0f, 0.7f, 0.4f, 1.0f);
    this->server->AttachEntity(fallback);
    this->server->AttachEntity(region);
    // 50 units out lies beyond the sphere's radius of 10, so the default is chosen.
    this->server->SetPointOfInterest(vector3(50.0f, 0.0f, 0.0f));
    this->Frame(10.0);  // the first frame after Open takes the default's look at once
    EXPECT_FALSE(this->server->IsBlending());
    EXPECT_FLOAT_EQ(1.0f, FloatVar("Saturation"));

    this->server->SetPointOfInterest(vector3(0.0f, 0.0f, 0.0f));
    // Each step is the frame's time over the time left after it. The blend begins at 10.0 and ends
    // at 12.0: at 10.5 it moves 0.5 / 1.5 = 1/3, at 11.0 it moves 0.5 / 1.0 of the rest and
    // reaches 2/3, and at 11.5 it moves 0.5 / 0.5, the whole rest.
    const float shares[] = {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    for (int i = 0; i < 4; i++)
    {
        SCOPED_TRACE(testing::Message() << "frame at " << 10.0 + 0.5 * i);
        this->Frame(10.0 + 0.5 * i);
        // Still blending at 11.5 although the look has arrived; the end is noticed only in the
        // frame that reaches 12.0.
        EXPECT_TRUE(this->server->IsBlending());
        EXPECT_NEAR(1.0f - 0.6f * shares[i], FloatVar("Saturation"), 1e-5f);
        EXPECT_NEAR(1.0f - 0.3f * shares[i], VectorVar("Balance").y, 1e-5f);
        const vector4 fog = VectorVar("FogDistances");
        EXPECT_NEAR(30.0f * shares[i], fog.x, 1e-3f);
        // The last component carries far minus near, so it has to follow the blend too: at a
        // third, 5000 - 10 = 4990.
        EXPECT_NEAR(fog.y - fog.x, fog.w, 1e-3f);
    }
    this->Frame(12.0);
    EXPECT_FALSE(this->server->IsBlending());
    EXPECT_EQ(region.get(), this->server->GetBlendTargetEntity());
    EXPECT_FLOAT_EQ(0.4f, FloatVar("Saturation"));
    // The weight rose to 1 during the blend and falls back to 0 once the target's look has been
    // taken.
    EXPECT_FLOAT_EQ(0.0f, this->server->GetCurrentParams().skyBlend);

    // idle, the region's own values are applied again each frame
    region->GetParams().saturation = 0.2f;
    this->Frame(12.5);
    EXPECT_FLOAT_EQ(0.2f, FloatVar("Saturation"));
}

TEST_F(PostEffectServerTest, AFadeOfNothingTakesTheTargetInTheFrameThatBeginsIt)
{
    this->server->Open();
    Ptr<Entity> fallback = this->Default();
    Ptr<Entity> region = this->Region(Entity::Sphere, vector3(0.0f, 0.0f, 0.0f), 0.0f);
    region->GetParams().focusDist = 7.0f;
    this->server->AttachEntity(fallback);
    this->server->AttachEntity(region);
    this->server->SetPointOfInterest(vector3(50.0f, 0.0f, 0.0f));
    this->Frame(1.0);
    this->server->SetPointOfInterest(vector3(1.0f, 0.0f, 0.0f));
    this->Frame(1.1);
    EXPECT_FALSE(this->server->IsBlending());
    // The focus distance sits in x and the length in y; 5000 is the length's default, which the
    // region did not change.
    EXPECT_EQ(vector4(7.0f, 5000.0f, 0.0f, 0.0f), VectorVar("CameraFocus"));
}

TEST_F(PostEffectServerTest, TheSkyCrossFadesFromTheOldTextureToTheNewAndSettlesOnIt)
{
    this->server->Open();
    Ptr<Graphics::Entity> sky = Graphics::Entity::Create();
    zArray<Ptr<Graphics::Entity>> skies;
    skies.Append(sky);
    this->server->SetSkyEntities(skies);
    Ptr<Entity> fallback = this->Default();
    Ptr<Entity> garden = this->Region(Entity::Sphere, vector3(0.0f, 0.0f, 0.0f), 2.0f);
    // Named before attaching, because attaching is what loads the texture.
    garden->GetParams().skyTexture = GardenSky;
    garden->GetParams().skyContrast = 3.0f;
    this->server->AttachEntity(fallback);
    this->server->AttachEntity(garden);
    zTexture2* gardenSky = garden->GetParams().GetSkyTexture();
    ASSERT_NE(nullptr, gardenSky) << "attaching loads the region's sky";
    EXPECT_TRUE(gardenSky->IsLoaded());
    // White takes the place of a sky whose name is empty, so both slots hold a texture even when
    // neither look has one.
    zTexture2* white = this->server->GetWhiteTexture();
    ASSERT_NE(nullptr, white);

    this->server->SetPointOfInterest(vector3(50.0f, 0.0f, 0.0f));
    this->Frame(0.0);
    EXPECT_EQ(white, SkyArg(sky, zShaderState::DiffMap0).GetTexture()) << "the default has no sky";
    EXPECT_EQ(white, SkyArg(sky, zShaderState::DiffMap1).GetTexture());

    this->server->SetPointOfInterest(vector3(0.0f, 0.0f, 0.0f));
    // The same shares as any two-second fade at half-second frames: this one begins at 1.0 and
    // ends at 3.0.
    const float weights[] = {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    for (int i = 0; i < 4; i++)
    {
        SCOPED_TRACE(i);
        this->Frame(1.0 + 0.5 * i);
        EXPECT_EQ(white, SkyArg(sky, zShaderState::DiffMap0).GetTexture()) << "the old sky";
        EXPECT_EQ(gardenSky, SkyArg(sky, zShaderState::DiffMap1).GetTexture()) << "the new sky";
        EXPECT_NEAR(weights[i], SkyArg(sky, zShaderState::Intensity2).GetFloat(), 1e-5f);
        // Contrast goes from the default 1 to the garden's 3, so a third of the way is 1 + 2/3.
        EXPECT_NEAR(1.0f + 2.0f * weights[i], SkyArg(sky, zShaderState::Intensity0).GetFloat(), 1e-5f);
    }
    this->Frame(3.0);
    // At the end the new sky moves into the first slot and the weight returns to 0. A full weight
    // on the second slot and none on the first show the same sky, so the exchange is not seen as a
    // jump.
    EXPECT_EQ(gardenSky, SkyArg(sky, zShaderState::DiffMap0).GetTexture());
    EXPECT_EQ(white, SkyArg(sky, zShaderState::DiffMap1).GetTexture());
    EXPECT_FLOAT_EQ(0.0f, SkyArg(sky, zShaderState::Intensity2).GetFloat());
    EXPECT_FLOAT_EQ(3.0f, SkyArg(sky, zShaderState::Intensity0).GetFloat());
    EXPECT_FLOAT_EQ(0.0f, SkyArg(sky, zShaderState::Intensity1).GetFloat());
}

TEST_F(PostEffectServerTest, ABoxKeepsTheDefaultLightDirectionWhileASphereTurnsTheLightToItsOwn)
{
    this->server->Open();
    Ptr<Graphics::LightEntity> sun = Graphics::LightEntity::Create();
    this->server->SetGlobalLightEntity(sun);
    Ptr<Entity> fallback = this->Default();
    matrix44 low;
    // A turn about x for the default and about y for the glade keeps the two directions easy to
    // tell apart.
    low.rotate_x(0.5f);
    fallback->SetTransform(low);
    Ptr<Entity> room = this->Region(Entity::Box, vector3(0.0f, 0.0f, 0.0f), 0.0f);
    Ptr<Entity> glade = this->Region(Entity::Sphere, vector3(100.0f, 0.0f, 0.0f), 3.0f);
    matrix44 turned;
    turned.scale(vector3(10.0f, 10.0f, 10.0f));
    turned.rotate_y(1.0f);
    turned.translate(vector3(100.0f, 0.0f, 0.0f));
    glade->SetTransform(turned);
    glade->GetParams().lightTransform = turned;  // as the region's property fills it
    room->GetParams().lightDiffuse = vector4(0.5f, 0.4f, 0.3f, 1.0f);
    room->GetParams().lightAmbient = vector4(0.1f, 0.1f, 0.2f, 1.0f);
    room->GetParams().lightOppositeColor = vector4(0.3f, 0.2f, 0.1f, 1.0f);
    room->GetParams().backLightFactor = 0.25f;
    room->GetParams().lightShadowIntensity = 0.75f;
    this->server->AttachEntity(fallback);
    this->server->AttachEntity(room);
    this->server->AttachEntity(glade);

    this->Frame(0.0);  // inside the room, taken at once
    // The room is a box, so the sun gets the default's transform and nothing of the room's scale
    // of 10.
    EXPECT_TRUE(low.isequal(sun->GetTransform(), 1e-6f));
    const zLight& light = sun->GetLight();
    EXPECT_EQ(vector4(0.5f, 0.4f, 0.3f, 1.0f), light.GetDiffuse());
    // The specular colour has no field of its own here: it takes the diffuse one.
    EXPECT_EQ(vector4(0.5f, 0.4f, 0.3f, 1.0f), light.GetSpecular());
    EXPECT_EQ(vector4(0.1f, 0.1f, 0.2f, 1.0f), light.GetAmbient());
    EXPECT_EQ(vector4(0.3f, 0.2f, 0.1f, 1.0f), light.GetBackColor());
    EXPECT_FLOAT_EQ(0.25f, light.GetBackFactor());
    EXPECT_FLOAT_EQ(0.75f, light.GetShadowIntensity());

    // into the glade: half way the light has turned half way from the room's (the default's)
    // direction toward the glade's own, without the glade's size or place
    this->server->SetPointOfInterest(vector3(100.0f, 0.0f, 0.0f));
    this->Frame(1.0);
    // The blend began at 1.0 with a fade of 3 and ends at 4.0, so after this frame 2 seconds
    // remain and the step is 1 / 2.
    this->Frame(2.0);  // dt 1 of the 2 s left: half way
    matrix44 own;
    own.rotate_y(1.0f);
    quaternion half;
    // Starts from the default's rotation, since that is what the light still had while in the
    // room.
    half.slerp(low.get_quaternion(), own.get_quaternion(), 0.5f);
    EXPECT_TRUE(matrix44(half).isequal(sun->GetTransform(), 1e-5f));
    this->Frame(4.0);
    // The whole matrix is compared, with the glade's scale of 10 and its place at x 100: only the
    // steps in between are limited to the rotation.
    EXPECT_TRUE(turned.isequal(sun->GetTransform(), 1e-4f)) << "the blend's end takes the glade's own";
}

TEST_F(PostEffectServerTest, RemovingTheEntityBlendedToStopsTheBlendAndTheNextFrameChoosesAgain)
{
    this->server->Open();
    Ptr<Entity> fallback = this->Default();
    fallback->GetParams().saturation = 0.5f;
    Ptr<Entity> region = this->Region(Entity::Sphere, vector3(0.0f, 0.0f, 0.0f), 4.0f);
    this->server->AttachEntity(fallback);
    this->server->AttachEntity(region);
    this->Frame(0.0);
    EXPECT_EQ(region.get(), this->server->GetBlendTargetEntity());
    this->server->SetPointOfInterest(vector3(50.0f, 0.0f, 0.0f));
    // Begins a fade to the default. The test needs the fallback's untouched fade time to be longer
    // than zero, or the blend would be over at once.
    this->Frame(1.0);
    EXPECT_TRUE(this->server->IsBlending());
    EXPECT_EQ(fallback.get(), this->server->GetBlendTargetEntity());

    // The fallback is both the blend's target and the default, so removing it has to clear both
    // pointers.
    this->server->RemoveEntity(fallback);
    EXPECT_FALSE(this->server->IsBlending());
    EXPECT_EQ(nullptr, this->server->GetBlendTargetEntity());
    EXPECT_EQ(nullptr, this->server->GetDefaultEntity());
    EXPECT_FALSE(fallback->IsAttached());

    // the point is back in the region: the next frame begins a blend toward it
    this->server->SetPointOfInterest(vector3(0.0f, 0.0f, 0.0f));
    this->Frame(2.0);
    // The region gave the look before, but with the target cleared it counts as a new choice and
    // fades in over its 4 seconds.
    EXPECT_TRUE(this->server->IsBlending());
    EXPECT_EQ(region.get(), this->server->GetBlendTargetEntity());
    // A second removal no longer finds the entity in the server's list, which is fatal.
    EXPECT_ENGINE_DEATH(this->server->RemoveEntity(fallback), "InvalidIndex != index");
}

TEST_F(PostEffectServerTest, CloseRemovesEveryEntityAndTheServerOpensAgainClean)
{
    this->server->Open();
    Ptr<Entity> fallback = this->Default();
    Ptr<Entity> garden = this->Region(Entity::Sphere, vector3(0.0f, 0.0f, 0.0f), 1.0f);
    garden->GetParams().skyTexture = GardenSky;
    this->server->AttachEntity(fallback);
    this->server->AttachEntity(garden);
    this->server->SetGlobalLightEntity(Graphics::LightEntity::Create());
    Ptr<Graphics::Entity> sky = Graphics::Entity::Create();
    zArray<Ptr<Graphics::Entity>> skies;
    skies.Append(sky);
    this->server->SetSkyEntities(skies);
    this->Frame(0.0);
    // Shows that the sky really held the garden's texture before Close; without this the null
    // checks below could pass for nothing. It is in the first slot already because the first frame
    // after Open does not fade.
    ASSERT_EQ(garden->GetParams().GetSkyTexture(), SkyArg(sky, zShaderState::DiffMap0).GetTexture());
    this->server->Close();
    // the garden's sky may be gone with its last count: the sky keeps no pointer to it
    EXPECT_EQ(nullptr, SkyArg(sky, zShaderState::DiffMap0).GetTexture());
    EXPECT_EQ(nullptr, SkyArg(sky, zShaderState::DiffMap1).GetTexture());
    EXPECT_TRUE(this->server->GetSkyEntities().IsEmpty());
    EXPECT_FALSE(fallback->IsAttached());
    EXPECT_FALSE(garden->IsAttached());
    // The regions and the server's current look each let go of their texture pointer.
    EXPECT_EQ(nullptr, garden->GetParams().GetSkyTexture());
    EXPECT_EQ(nullptr, this->server->GetCurrentParams().GetSkyTexture());
    EXPECT_EQ(nullptr, this->server->GetGlobalLightEntity());
    EXPECT_EQ(nullptr, this->server->GetWhiteTexture());
    EXPECT_TRUE(this->server->GetEntities().IsEmpty());
    this->server->Open();
    EXPECT_TRUE(this->server->IsOpen());
}

// The garden's fog must not follow the player into the cottage, which has no region: the
// global variables go back to the render path's neutral look, whether the garden's regions left
// the same server or a server of their own was closed.
TEST_F(PostEffectServerTest, ALevelWithoutRegionsGetsTheNeutralLookBackAfterOneWithFog)
{
    // A default-constructed Params is the neutral look, so the expectations follow its defaults.
    const Params neutral;
    for (bool sameServer : {true, false})
    {
        SCOPED_TRACE(sameServer ? "the regions removed" : "the server closed and opened again");
        this->server->Open();
        Ptr<Entity> garden = this->Region(Entity::Sphere, vector3(0.0f, 0.0f, 0.0f), 0.0f);
        garden->GetParams().fogColor = vector4(0.6f, 0.7f, 0.8f, 0.25f);
        garden->GetParams().fogFarDist = 80.0f;
        garden->GetParams().saturation = 0.4f;
        this->server->AttachEntity(garden);
        this->Frame(0.0);
        // Proves the fog and the saturation reached the variables, so that going back to neutral
        // below is a real change.
        ASSERT_FLOAT_EQ(0.25f, VectorVar("FogColor").w);
        ASSERT_FLOAT_EQ(0.4f, FloatVar("Saturation"));

        if (sameServer)
        {
            // The list is now empty and there is no default either, so the next frame finds
            // nothing to choose.
            this->server->RemoveEntity(garden);
        }
        else
        {
            this->server->Close();
            this->server->Open();
        }
        this->Frame(1.0);
        EXPECT_TRUE(VectorVar("FogColor").isequal(neutral.fogColor, 0.0001f));
        // From the garden's 80 back to the default 5000.
        EXPECT_FLOAT_EQ(neutral.fogFarDist, VectorVar("FogDistances").y);
        EXPECT_FLOAT_EQ(neutral.saturation, FloatVar("Saturation"));
        // The next round opens the server again, so it must be closed here.
        this->server->Close();
    }
}

TEST_F(PostEffectServerTest, MissingSkyOrWhiteTexturesAreFatal)
{
    this->server->Open();
    Ptr<Entity> region = this->Region(Entity::Sphere, vector3(0.0f, 0.0f, 0.0f), 1.0f);
    // The name has the right form but no file behind it, so the failure comes from loading as the
    // region is attached.
    region->GetParams().skyTexture = "textures:sky/nowhere.dds";
    EXPECT_ENGINE_DEATH(this->server->AttachEntity(region),
                        testenv::EscapeRegex("PostEffects::Entity(): failed to load sky texture "
                                             "'textures:sky/nowhere.dds'!"));
    this->server->Close();
    // the device shares the white texture: take it away so that Open has to load it
    zFileServer2::Instance()->SetAssign("textures", (testenv::MakeTempDir("notextures") + "/").c_str());
    // Gets the texture the device already shares under this name and takes a count of its own,
    // given back by Release at the end.
    zTexture2* white = this->gfx->NewTexture("textures:system/white.dds");
    EXPECT_ENGINE_DEATH(
        {
            if (white->IsLoaded())
            {
                white->Unload();
            }
            this->server->Open();
        },
                        testenv::EscapeRegex("PostEffects::Server::Open(): can't load default sky texture "
                                             "'textures:system/white.dds'!"));
    white->Release();
}

TEST_F(PostEffectServerTest, TheSamplePostPassShowsTheBlendOfSaturationAndBalance)
{
    this->OpenScene();
    this->server->Open();
    Ptr<Entity> fallback = this->Default();
    Ptr<Entity> grey = this->Region(Entity::Sphere, vector3(0.0f, 0.0f, 0.0f), 2.0f);
    grey->GetParams().saturation = 0.0f;
    // Halving blue as well as removing colour lets the two be told apart: saturation moves red and
    // blue toward each other, while balance pulls only blue down.
    grey->GetParams().balance = vector4(1.0f, 1.0f, 0.5f, 1.0f);
    this->server->AttachEntity(fallback);
    this->server->AttachEntity(grey);
    this->server->SetPointOfInterest(vector3(50.0f, 0.0f, 0.0f));
    this->Frame(0.0);
    // the scene buffer's clear colour (0.1, 0.1, 0.2) as it is
    const uint32_t plain = this->RenderCentre();
    // 0.1 x 255 is about 25 and 0.2 x 255 = 51; the tolerance of 2 allows for rounding in the
    // buffers.
    EXPECT_NEAR(25, int((plain >> 16) & 0xff), 2);
    EXPECT_NEAR(51, int(plain & 0xff), 2);

    // luminance 0.1114 and blue halved: all of the way (28, 28, 14)
    this->server->SetPointOfInterest(vector3(0.0f, 0.0f, 0.0f));
    // At a third, blue is first drawn toward the luminance, 0.1114 + 0.0886 x 2/3 = 0.170, then
    // balanced by 5/6 to 0.142, which is 36 of 255. At two thirds it is 0.141 x 2/3 = 0.094, or
    // 24. Red rises only slightly, from 0.1 to 0.1114.
    const struct
    {
        double t;
        int red, blue;
    } rows[] = {
        {1.0, 26, 51},  // the blend begins: nothing moved yet
        {1.5, 26, 36},  // a third: saturation 2/3, blue balance 5/6
        {2.0, 27, 24},  // two thirds: saturation 1/3, blue balance 2/3
        {3.0, 28, 14},  // the target
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.t);
        this->Frame(row.t);
        const uint32_t p = this->RenderCentre();
        EXPECT_NEAR(row.red, int((p >> 16) & 0xff), 2);
        EXPECT_NEAR(row.blue, int(p & 0xff), 2);
    }
}

TEST_F(PostEffectServerTest, TheSampleRenderPathDrawsTheLooksFogOverTheStaticShapes)
{
    this->OpenScene();
    this->server->Open();
    // the eye 2 units up; the sample's crate, unlit (the level has no light), filling the middle
    // of the view 2.7 units ahead
    matrix44 eye;
    eye.translate(vector3(0.0f, 2.0f, 0.0f));
    this->level->GetCamera()->SetTransform(eye);
    Ptr<Graphics::Entity> crate = Graphics::Entity::Create();
    crate->SetResourceName("cottage/crate");
    matrix44 ahead;
    // The camera looks along negative z, so -3 is ahead of it.
    ahead.translate(vector3(0.0f, 1.7f, -3.0f));
    crate->SetTransform(ahead);
    this->level->AttachEntity(crate);
    Ptr<Entity> fallback = this->Default();
    this->server->AttachEntity(fallback);
    this->Frame(0.0);
    // its ambient colour (0.5, 0.35, 0.2) x (0.15, 0.1, 0.06): no fog by default
    const uint32_t plain = this->RenderCentre();
    // Red is 0.5 x 0.15 x 255 = 19 and green 0.35 x 0.1 x 255 = 9.
    EXPECT_NEAR(19, int((plain >> 16) & 0xff), 2);
    EXPECT_NEAR(9, int((plain >> 8) & 0xff), 2);

    // a red fog, all there from 2 units on, of which half the colour is kept: half way to red
    Ptr<Entity> mist = this->Region(Entity::Sphere, vector3(0.0f, 0.0f, 0.0f), 0.0f);
    // The fourth component is the share of the scene's colour that remains in full fog: 1 would
    // show no fog, 0.5 mixes evenly.
    mist->GetParams().fogColor = vector4(1.0f, 0.0f, 0.0f, 0.5f);
    mist->GetParams().fogNearDist = 0.0f;
    mist->GetParams().fogFarDist = 2.0f;
    this->server->AttachEntity(mist);
    this->Frame(1.0);
    const uint32_t fogged = this->RenderCentre();
    // Half of 19 plus half of 255 is 137, and the slight thinning at height 2 of 400 takes it to
    // about 136. Green has no fog colour to gain, so it halves from 9 to about 4.
    EXPECT_NEAR(136, int((fogged >> 16) & 0xff), 3) << "at 2 of the fog height 400 the fog is nearly whole";
    EXPECT_NEAR(4, int((fogged >> 8) & 0xff), 3);

    // the fog thins upwards to nothing at its height: below the crate's middle there is none
    mist->GetParams().fogHeight = 1.0f;
    // Steps out of the mist and back in, so the changed height arrives through a fresh choice of
    // the region; its fade of 0 takes it at once.
    this->server->SetPointOfInterest(vector3(50.0f, 0.0f, 0.0f));
    this->Frame(2.0);
    this->server->SetPointOfInterest(vector3(0.0f, 0.0f, 0.0f));
    this->Frame(3.0);
    const uint32_t above = this->RenderCentre();
    // The level view meets the crate at about height 2, above the fog's 1, so red is back at the
    // 19 of the first picture.
    EXPECT_NEAR(19, int((above >> 16) & 0xff), 2) << "nothing of the fog above its height";
    // Taken out while the level and the resource manager are still there.
    this->level->RemoveEntity(crate);
}
}
