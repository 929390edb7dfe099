// The graphics server over the whole engine, as the application opens it: a Foundation server
// on the built data folder (its start-up script defines the content assigns and the render
// path), a small headless window, and levels of the graphics layer drawn through it: the
// cottage's room, and Tobin in it.
#include <gtest/gtest.h>

#include <tcl.h>

#include <cmath>
#include <string>
#include <vector>

#include "anim2/zanimclipscheduler.h"
#include "audio/server.h"
#include "character/zskinanimator.h"
#include "corvane2/gfx2/d3d9resourcefixture.h"
#include "file/zfileserver2.h"
#include "foundation/server.h"
#include "game/systemtimesource.h"
#include "gfx2/zgfxserver2.h"
#include "gfx2/ztexture2.h"
#include "graphics/animtable.h"
#include "graphics/cameraentity.h"
#include "graphics/celltreebuilder.h"
#include "graphics/charentity.h"
#include "graphics/level.h"
#include "graphics/lightentity.h"
#include "graphics/resourcemanager.h"
#include "graphics/server.h"
#include "graphics/serverlink.h"
#include "kernel/zenv.h"
#include "kernel/zkernelserver.h"
#include "particle/zparticleserver2.h"
#include "physics/server.h"
#include "scene/zsceneserver.h"
#include "script/ztclserver.h"
#include "sampledisplay.h"
#include "support/capturinglog.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "vfx/server.h"
#include "video/zvideoserver.h"

namespace
{
using sampletest::WindowHeight;
using sampletest::WindowWidth;

// what the shutdown hook saw: 1 a level was still set, 0 none, -1 the hook did not run
int levelSeenByShutdownHook = -1;

// Runs as the Tcl command "recordlevel" from within OnGraphicsShutdown. It leaves what it saw in
// the variable above, which the test reads once Close has returned.
int RecordLevelCmd(ClientData, Tcl_Interp*, int, Tcl_Obj* const[])
{
    levelSeenByShutdownHook = (Graphics::Server::Instance()->GetLevel() != 0) ? 1 : 0;
    return TCL_OK;
}

// Opens the framework but leaves opening the graphics server to each test, which can first change
// the render path, the feature set or an assign. A drawing test then calls MakeLevel, Attach and
// Frame in this order: Attach needs the level, and BeginRender asserts that one is set.
class GraphicsServerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The variable outlives a single test, so it is reset here; otherwise a value from an
        // earlier test could pass for a hook that did not run.
        levelSeenByShutdownHook = -1;
        this->foundation = sampletest::OpenSampleFoundation(&this->log);
        ASSERT_NE(nullptr, this->foundation);
        this->server = Graphics::Server::Create();
        this->mode = sampletest::WindowedMode(WindowWidth, WindowHeight);
        this->server->SetDisplayMode(this->mode);
    }

    // The order matters: entities leave the level while the server is open, then the server
    // closes, then the references go, and the framework goes last. Dropping the last reference to
    // a server that is still open is an assertion.
    void TearDown() override
    {
        if (this->server->IsOpen())
        {
            // Tests that only open the server never make a level, and then there is nothing to
            // detach.
            if (this->level.isvalid())
            {
                for (Ptr<Graphics::Entity>& entity : this->entities)
                {
                    this->level->RemoveEntity(entity);
                }
            }
            this->server->Close();
        }
        this->entities.clear();
        this->level = 0;
        this->server = 0;
        this->foundation->Close();
        delete this->foundation;
    }

    // a level of a depth-3 tree over a 40-unit square, seen from eye towards target
    void MakeLevel(const vector3& eye, const vector3& target)
    {
        this->level = Graphics::Level::Create();
        Graphics::CellTreeBuilder builder;
        // The second vector is the half size: 20 to each side of the origin gives the 40-unit
        // square.
        builder.Build(this->level, 3, bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(20.0f, 20.0f, 20.0f)));
        Graphics::CameraEntity* camera = this->level->GetCamera();
        camera->SetCamera(zCamera2(60.0f, float(WindowWidth) / float(WindowHeight), 0.1f, 100.0f));
        matrix44 m;
        // The eye goes in first, because lookat is given only the target and the up vector and
        // aims from the position the matrix already has.
        m.set_translation(eye);
        m.lookat(target, vector3(0.0f, 1.0f, 0.0f));
        camera->SetTransform(m);
        this->server->SetLevel(this->level);
    }

    // the entity (held by the test) placed at pos and attached to the level; resource names
    // the entity's scene resource, null for a light
    template<class ENTITY> ENTITY* Attach(ENTITY* entity, const char* resource, const vector3& pos)
    {
        // The reference kept here makes the returned raw pointer good until TearDown clears the
        // list.
        this->entities.push_back(entity);
        if (resource)
        {
            entity->SetResourceName(resource);
        }
        matrix44 m;
        m.set_translation(pos);
        entity->SetTransform(m);
        // Attached last, so the entity joins the level with its resource name and place already
        // set.
        this->level->AttachEntity(entity);
        return entity;
    }

    // one frame at graphics time t; false when it was skipped
    bool Frame(double t)
    {
        this->server->SetTime(t);
        if (!this->server->BeginRender())
        {
            // A refused frame is neither rendered nor ended; EndRender belongs to a BeginRender
            // that returned true.
            return false;
        }
        this->server->Render();
        this->server->EndRender();
        return true;
    }

    // Reads a number the engine publishes below "/sys/var". A name that is not there fails the
    // test and gives -1, so the test goes on without following a null pointer.
    static int Watched(const char* name)
    {
        zEnv* env = static_cast<zEnv*>(zKernelServer::Instance()->Lookup((std::string("/sys/var/") + name).c_str()));
        EXPECT_NE(nullptr, env) << name;
        return env ? env->GetI() : -1;
    }

    // The null target stands for the back buffer. Pixels come row by row from the top, WindowWidth
    // to a row, which is how At indexes them.
    static std::vector<uint32_t> ReadBackBuffer()
    {
        const std::vector<uint32_t> pixels = d3d9rsrc::ReadRenderTarget(nullptr, WindowWidth, WindowHeight);
        return pixels;
    }

    // the pixel where the world point lands through the last frame's view and projection
    static uint32_t At(const std::vector<uint32_t>& pixels, const vector3& p)
    {
        const matrix44& viewProjection = zGfxServer2::Instance()->GetTransform(zGfxServer2::ViewProjection);
        const vector4 clip = viewProjection * vector4(p.x, p.y, p.z, 1.0f);
        // After the division by w, points in view have x and y in -1..1. x = 0 gives column 0.5 *
        // 320 = 160. Rows count downwards, so y is subtracted: y = 0.5 gives (0.5 - 0.25) * 240 =
        // row 60. Without floor, a point just left of or above the window would be cut to 0 and
        // pass the range check; floor makes it -1.
        const int column = int(std::floor((clip.x / clip.w * 0.5f + 0.5f) * float(WindowWidth)));
        const int row = int(std::floor((0.5f - clip.y / clip.w * 0.5f) * float(WindowHeight)));
        EXPECT_TRUE(column >= 0 && column < WindowWidth && row >= 0 && row < WindowHeight) << column << "," << row;
        // Tested again because EXPECT_TRUE does not leave the function: a point outside the window
        // gives 0 and not a read beyond the vector.
        return (column >= 0 && column < WindowWidth && row >= 0 && row < WindowHeight)
                   ? pixels[size_t(row * WindowWidth + column)]
                   : 0;
    }

    // The framework is given the address of this log, so the log has to live until TearDown has
    // deleted the framework.
    testenv::CapturingLog log;
    Foundation::Server* foundation = nullptr;
    Ptr<Graphics::Server> server;
    Ptr<Graphics::Level> level;
    std::vector<Ptr<Graphics::Entity>> entities;
    zDisplayMode2 mode;
};

TEST_F(GraphicsServerTest, OpenBringsUpTheSceneAndVideoServersTheTableAndOneBlackFrame)
{
    // Read before Open, so the difference below counts only the frames that opening draws.
    const int framesBefore = zGfxServer2::Instance()->GetFrameId();
    ASSERT_TRUE(this->server->Open());
    EXPECT_TRUE(zSceneServer::Instance()->IsOpen());
    EXPECT_TRUE(zSceneServer::Instance()->GetObeyLightLinks()) << "contexts are lit by their linked lights only";
    EXPECT_TRUE(zVideoServer::Instance()->IsOpen());
    EXPECT_TRUE(Graphics::ResourceManager::HasInstance());
    ASSERT_TRUE(Graphics::AnimTable::HasInstance());
    EXPECT_TRUE(Graphics::AnimTable::Instance()->IsOpen());
    EXPECT_STREQ("data:tables/anims.xml", Graphics::AnimTable::Instance()->GetFilename().Get());
    EXPECT_FALSE(this->log.Contains("doesn't exist"));
    EXPECT_FALSE(this->log.Contains("feature set override")) << "no feature set was named";
    EXPECT_EQ(framesBefore + 2, zGfxServer2::Instance()->GetFrameId())
        << "the display's own first frame, then the server's black frame";
    for (uint32_t pixel : ReadBackBuffer())
    {
        // The mask drops the alpha byte; only the colour has to be black.
        ASSERT_EQ(0u, pixel & 0x00ffffffu) << "the frame is black";
    }
}

TEST_F(GraphicsServerTest, TheServersRenderPathReplacesTheOneTheStartupHookNames)
{
    // the hook "OnGraphicsStartup" names "shaders:renderpath.xml"; the server's own comes after
    this->server->SetRenderPath("home:export/shaders/renderpath.xml");
    ASSERT_TRUE(this->server->Open());
    EXPECT_STREQ("home:export/shaders/renderpath.xml", zSceneServer::Instance()->GetRenderPathFilename().Get());
}

TEST_F(GraphicsServerTest, WithoutTheTableFileOpenWarnsOnceAndMakesNoTable)
{
    // The framework is open and its start-up script has run, so this replaces the assign made
    // there: "data:" now leads to a new folder without the table.
    zFileServer2::Instance()->SetAssign("data", (testenv::MakeTempDir("nodata") + "/").c_str());
    ASSERT_TRUE(this->server->Open());
    EXPECT_FALSE(Graphics::AnimTable::HasInstance());
    const std::string warning = "Graphics::Server::Open(): Warning, data:tables/anims.xml doesn't exist!\n";
    const size_t first = this->log.text.find(warning);
    ASSERT_NE(std::string::npos, first) << this->log.text;
    // The search goes on one character after the first hit, so finding nothing means the warning
    // stands in the log exactly once.
    EXPECT_EQ(std::string::npos, this->log.text.find(warning, first + 1)) << "once";
}

TEST_F(GraphicsServerTest, AFeatureSetNameBecomesTheEnginesOverride)
{
    this->server->SetFeatureSet("dx9");
    ASSERT_TRUE(this->server->Open());
    EXPECT_EQ(int(zGfxServer2::DX9), zGfxServer2::Instance()->GetFeatureSetOverride());
    EXPECT_TRUE(this->log.Contains("zGfxServer2: set feature set override to 'dx9'\n"));
}

TEST_F(GraphicsServerTest, ThereIsOneServerAndItGoesOnlyClosedAndWithoutLevel)
{
    // SetUp already holds the one server, so a second Create meets the singleton assertion.
    EXPECT_ENGINE_DEATH(Graphics::Server::Create(), testenv::EscapeRegex("0 == Singleton"));
    ASSERT_TRUE(this->server->Open());
    // Clearing the only reference destroys the server while it is open. That happens in the child
    // process of the death check; here the server lives on and TearDown closes it.
    EXPECT_ENGINE_DEATH(this->server = 0, testenv::EscapeRegex("!this->isOpen"));
}

TEST_F(GraphicsServerTest, RenderingWithoutALevelIsFatal)
{
    ASSERT_TRUE(this->server->Open());
    // Open sets no level of its own, and this test never calls MakeLevel.
    EXPECT_ENGINE_DEATH(this->server->BeginRender(), testenv::EscapeRegex("this->curLevel != 0"));
}

TEST_F(GraphicsServerTest, CountersStartAgainEachFrameAndTheFrameIdFollowsTheEngine)
{
    ASSERT_TRUE(this->server->Open());
    this->MakeLevel(vector3(0.0f, 3.0f, 8.0f), vector3(0.0f, 1.0f, 0.0f));
    this->Attach(Graphics::Entity::Create(), "cottage/room", vector3(0.0f, 0.0f, 0.0f));
    // The camera at z = 8 looks towards z = 0, so this second room at z = 60 lies behind it.
    this->Attach(Graphics::Entity::Create(), "cottage/room", vector3(0.0f, 0.0f, 60.0f));

    // two frames, so that the counts compared are those of a frame after another
    ASSERT_TRUE(this->Frame(0.0));
    ASSERT_TRUE(this->Frame(0.02));
    const int visible = Watched("pelluShapesVisible");
    const int visited = Watched("pelluCellsVisitedCamera");
    EXPECT_EQ(1, visible) << "the scene behind the camera is not seen";
    EXPECT_GT(visited, 0);
    // The published variable and the server's own counter must show the same number.
    EXPECT_EQ(visited, this->server->GetCounter(Graphics::ServerLink::CellsVisitedCamera));
    EXPECT_EQ(zGfxServer2::Instance()->GetFrameId(), this->server->GetFrameId());

    // Neither camera nor rooms have moved, so the counts must repeat. Counters that ran on would
    // show 2 visible shapes here and not 1.
    ASSERT_TRUE(this->Frame(0.04));
    EXPECT_EQ(visible, Watched("pelluShapesVisible")) << "counted again from 0, not added on";
    EXPECT_EQ(visited, Watched("pelluCellsVisitedCamera"));
    EXPECT_EQ(zGfxServer2::Instance()->GetFrameId(), this->server->GetFrameId());
}

TEST_F(GraphicsServerTest, OnlyTheEnginesDialogBoxModeSkipsFramesNotTheDisplayModesSetting)
{
    this->mode.SetDialogBoxMode(true);
    this->server->SetDisplayMode(this->mode);
    ASSERT_TRUE(this->server->Open());
    this->MakeLevel(vector3(0.0f, 3.0f, 8.0f), vector3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(this->Frame(0.0)) << "a window that may show dialog boxes still renders";
    zGfxServer2::Instance()->EnterDialogBoxMode();
    // Taken before the refused frame, which must leave the id as it is.
    const int frameId = this->server->GetFrameId();
    EXPECT_FALSE(this->Frame(0.04));
    EXPECT_EQ(frameId, this->server->GetFrameId());
    // Ends the mode entered above; the next frame shows that rendering goes on afterwards.
    zGfxServer2::Instance()->LeaveDialogBoxMode();
    EXPECT_TRUE(this->Frame(0.08));
}

TEST_F(GraphicsServerTest, CloseLetsTheLevelGoBeforeTheShutdownHookRuns)
{
    ASSERT_TRUE(this->server->Open());
    this->MakeLevel(vector3(0.0f, 3.0f, 8.0f), vector3(0.0f, 1.0f, 0.0f));
    zTclServer* tcl = static_cast<zTclServer*>(this->foundation->GetScriptServer());
    Tcl_CreateObjCommand(tcl->GetInterp(), "recordlevel", RecordLevelCmd, nullptr, nullptr);
    zString result;
    // In Tcl, proc replaces an earlier procedure of the same name, so Close calls this one. The
    // command it uses is registered first.
    ASSERT_TRUE(tcl->Run("proc OnGraphicsShutdown {} { recordlevel }", result));
    this->server->Close();
    // 0 and not -1: the hook did run, and it found no level.
    EXPECT_EQ(0, levelSeenByShutdownHook);
    // The level itself still lives through the fixture's reference; only the server has let go of
    // it.
    EXPECT_EQ(nullptr, this->server->GetLevel());
    EXPECT_FALSE(zSceneServer::Instance()->IsOpen());
}

TEST_F(GraphicsServerTest, TobinIdlesInTheCottageWithHisTablesIdleClip)
{
    ASSERT_TRUE(this->server->Open());
    const vector3 tobinAt(-1.5f, 0.0f, 0.0f);
    this->MakeLevel(vector3(-1.5f, 1.2f, 3.5f), vector3(-1.5f, 0.9f, 0.0f));
    this->Attach(Graphics::Entity::Create(), "cottage/room", vector3(0.0f, 0.0f, 0.0f));
    // the daylight through the windows: a directional light shining straight down
    Graphics::LightEntity* sun = Graphics::LightEntity::Create();
    sun->SetLightType(zLight::Directional);
    sun->SetDiffuse(vector4(1.0f, 1.0f, 1.0f, 1.0f));
    this->Attach(sun, nullptr, vector3(0.0f, 20.0f, 0.0f));
    matrix44 down;  // its z axis points down, the way the light shines
    // A quarter turn about x: the y row becomes (0, 0, 1) and the z row (0, -1, 0). x cross y
    // still gives z, so the matrix remains a pure rotation.
    down.m[1][1] = 0.0f;
    down.m[1][2] = 1.0f;
    down.m[2][1] = -1.0f;
    down.m[2][2] = 0.0f;
    down.set_translation(vector3(0.0f, 20.0f, 0.0f));
    // Takes the place of the transform set by Attach, which only moves the light and does not turn
    // it.
    sun->SetTransform(down);
    Graphics::CharEntity* tobin = this->Attach(Graphics::CharEntity::Create(), "characters/tobin", tobinAt);
    ASSERT_NE(nullptr, tobin->GetCharacter()) << "Tobin's rig gives him a character";
    // The mapping is chosen first, so that "Idle" is looked up among Tobin's own animations.
    tobin->SetAnimMapping("Tobin");
    tobin->SetBaseAnimation("Idle", 0.2, 0.0, true, 0.0f);
    const int idle = tobin->GetSkinAnimator()->FindClipIndex("Idle");
    // The index is used on the scheduler below, so the test stops here if the clip was not found.
    ASSERT_NE(-1, idle);

    ASSERT_TRUE(this->Frame(0.0));
    ASSERT_TRUE(this->Frame(0.5));
    EXPECT_EQ(1.0f, tobin->GetClipScheduler()->GetClip(idle).weight) << "the first base clip plays at once";
    EXPECT_STREQ("Idle", tobin->GetBaseAnimation().Get());
    // A point 1.2 above his feet. The camera stays where it is, so the same point gives the same
    // pixel again once he is hidden.
    const uint32_t shirt = At(ReadBackBuffer(), tobinAt + vector3(0.0f, 1.2f, 0.0f));

    tobin->SetVisible(false);
    ASSERT_TRUE(this->Frame(1.0));
    const uint32_t behind = At(ReadBackBuffer(), tobinAt + vector3(0.0f, 1.2f, 0.0f));
    EXPECT_NE(shirt & 0x00ffffffu, behind & 0x00ffffffu) << "Tobin's shirt stands before the north wall";
    // his shirt is blue (0.25, 0.4, 0.75)
    EXPECT_GT(int(shirt & 0xff), int((shirt >> 16) & 0xff)) << std::hex << shirt;
}

TEST_F(GraphicsServerTest, ARequestMadeWhileTobinIsOutOfViewTakesEffectWhenHeIsSeen)
{
    ASSERT_TRUE(this->server->Open());
    const vector3 tobinAt(-1.5f, 0.0f, 0.0f);
    // looking away from him, towards the east wall
    this->MakeLevel(vector3(1.0f, 1.2f, 0.5f), vector3(4.0f, 1.2f, 0.5f));
    // He stands at x = -1.5 while the camera at x = 1 looks towards x = 4, so he is behind it.
    Graphics::CharEntity* tobin = this->Attach(Graphics::CharEntity::Create(), "characters/tobin", tobinAt);
    tobin->SetAnimMapping("Tobin");
    const int walk = tobin->GetSkinAnimator()->FindClipIndex("Gehen");
    // the first frame (id 0) takes every box as already swept: it is not the frame tested here
    ASSERT_TRUE(this->Frame(0.0));
    // The time moves on before the request and not just in Frame, so that the request is made at
    // 1.0, the start time expected at the end.
    this->server->SetTime(1.0);
    tobin->SetBaseAnimation("Gehen", 0.2, 0.0, false, 0.0f);
    ASSERT_TRUE(this->Frame(1.0));
    ASSERT_TRUE(this->Frame(2.0));
    EXPECT_FALSE(tobin->GetClipScheduler()->IsClipActive(walk)) << "nothing applied while unseen";

    Graphics::CameraEntity* camera = this->level->GetCamera();
    matrix44 m;
    m.set_translation(vector3(-1.5f, 1.2f, 3.5f));
    m.lookat(vector3(-1.5f, 0.9f, 0.0f), vector3(0.0f, 1.0f, 0.0f));
    // From here on he is in view; the request itself is not repeated.
    camera->SetTransform(m);
    // The first frame that sees him comes 2.0 after the request. A start time of 3.0 would mean
    // that the walk began only when he came into view.
    ASSERT_TRUE(this->Frame(3.0));
    EXPECT_TRUE(tobin->GetClipScheduler()->IsClipActive(walk));
    EXPECT_EQ(1.0f, tobin->GetClipScheduler()->GetClip(walk).startTime) << "the walk runs from when it was asked for";
}

// The framework's clocks read and write the graphics server: the system clock writes its time
// and frame time, and every clock's frame id is the server's.
TEST_F(GraphicsServerTest, TheSystemClockWritesTheServersTimeAndReadsItsFrameId)
{
    ASSERT_TRUE(this->server->Open());
    this->MakeLevel(vector3(0.0f, 3.0f, 8.0f), vector3(0.0f, 1.0f, 0.0f));
    // This server and the three after it are in place before the clock is created; the checks
    // below look only at the graphics server and the clock.
    zParticleServer2* particles =
        static_cast<zParticleServer2*>(zKernelServer::Instance()->New("zparticleserver2", "/sys/servers/particle2"));
    Ptr<Audio::Server> audio = Audio::Server::Create();
    Ptr<Physics::Server> physics = Physics::Server::Create();
    Ptr<VFX::Server> vfx = VFX::Server::Create();
    Ptr<Game::SystemTimeSource> clock = Game::SystemTimeSource::Create();
    clock->UpdateTime(0.125);
    // The steps add up to the time, 0.125 + 0.25 = 0.375, while the frame time is the last step
    // alone, 0.25.
    clock->UpdateTime(0.25);
    EXPECT_DOUBLE_EQ(0.375, this->server->GetTime());
    EXPECT_DOUBLE_EQ(0.25, this->server->GetFrameTime());
    // Drawing a frame moves the server's id on, and the clock must show the new one without
    // another UpdateTime.
    ASSERT_TRUE(this->Frame(0.4));
    EXPECT_EQ(this->server->GetFrameId(), clock->GetFrameId());
    // Cleared by hand, so that the clock goes before the servers that were made ahead of it.
    clock = 0;
    // New returned a raw pointer, so this server is released explicitly; the others go with their
    // Ptr when the test ends.
    particles->Release();
}
}
