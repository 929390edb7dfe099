// The navigation-map generation state run by the application's state loop on the sample's
// levels: the map written to the work and export folders in the frame the tool completes and
// the state left in that frame; the player's own game and saves untouched; nothing written
// when the window closes, when a tuning option is refused, when the map cannot be saved, or
// when it has no nodes or fails its check (older maps survive); the usual loaders back
// afterwards. And the level loader
// reading the maps the build generated for the sample.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "application/app.h"
#include "application/generatenavigationmap.h"
#include "audio/server.h"
#include "db2/server.h"
#include "file/zfileserver2.h"
#include "foundation/server.h"
#include "game/gametimesource.h"
#include "game/guitimesource.h"
#include "game/inputtimesource.h"
#include "game/server.h"
#include "game/systemtimesource.h"
#include "graphics/server.h"
#include "kernel/zkernelserver.h"
#include "loader/entityloader.h"
#include "loader/environmentloader.h"
#include "loader/server.h"
#include "loader/userprofile.h"
#include "managers/categorymanager.h"
#include "managers/enventitymanager.h"
#include "managers/entitymanager.h"
#include "managers/factorymanager.h"
#include "managers/focusmanager.h"
#include "managers/globalattrsmanager.h"
#include "managers/savegamemanager.h"
#include "managers/setupmanager.h"
#include "managers/timemanager.h"
#include "navigation/map.h"
#include "navigation/navmaploader.h"
#include "navigation/server.h"
#include "particle/zparticleserver2.h"
#include "physics/server.h"
#include "support/capturinglog.h"
#include "support/testenv.h"
#include "ui/server.h"
#include "util/cleanuppass.h"
#include "util/navigationmaptool.h"
#include "vfx/server.h"

namespace
{
namespace fs = std::filesystem;

// An application that is never opened: the test builds the servers itself and uses only the
// state loop. Its per-frame hook sees every pass after the state's frame, before a switch.
class LoopApp : public Application::App
{
public:
    void OnFrame() override
    {
        if (this->onFrame)
        {
            this->onFrame(this->frames);
        }
        this->frames++;
    }

    std::function<void(int)> onFrame;
    int frames = 0;
};

// What one pass of the loop left behind.
struct FrameRecord
{
    bool workMapExists;
    bool exportMapExists;
};

class GenerateNavMapTest : public testing::Test
{
protected:
    // the loop stops here even when the state never leaves
    static constexpr int MaxFrames = 20000;

    void SetUp() override
    {
        this->MakeExportFolder();
        this->foundation = new Foundation::Server("Quayside", "Brinholt", "bin:Brinholt - 1.0");
        zFileServer2::Instance()->SetAssign("home", BRINHOLT_DATA_DIR "/");
        zFileServer2::Instance()->SetAssign("export", (this->exportDir + "/").c_str());
        zFileServer2::Instance()->SetAssign("data", BRINHOLT_DATA_DIR "/data/");
        this->foundation->SetScriptDirectory("home:export/scripts/");
        ASSERT_TRUE(this->foundation->Open());
        this->foundation->GetKernelServer()->SetLogHandler(&this->log);
        zFileServer2* fileServer = zFileServer2::Instance();
        fileServer->SetAssign("export", (this->exportDir + "/").c_str());
        this->userDir = testenv::MakeTempDir("user");
        this->projDir = testenv::MakeTempDir("proj");
        fileServer->SetAssign("user", (this->userDir + "/").c_str());
        fileServer->SetAssign("proj", (this->projDir + "/").c_str());
        Loader::UserProfile::SetApplicationNames("Quayside", "Brinholt");

        this->graphics = Graphics::Server::Create();
        zDisplayMode2 mode;
        mode.SetType(zDisplayMode2::Windowed);
        mode.SetWidth(160);
        mode.SetHeight(120);
        this->graphics->SetDisplayMode(mode);
        ASSERT_TRUE(this->graphics->Open());
        this->physics = Physics::Server::Create();
        ASSERT_TRUE(this->physics->Open());
        this->navigation = Navigation::Server::Create();
        this->ui = UI::Server::Create();
        // the system time source sets their time; they need not be open
        this->audio = Audio::Server::Create();
        this->vfx = VFX::Server::Create();
        this->db = Db2::Server::Create();
        this->loader = Loader::Server::Create();
        ASSERT_TRUE(this->loader->Open());
        this->loader->AttachLoader(Loader::EntityLoader::Create());
        this->loader->AttachLoader(Loader::EnvironmentLoader::Create());

        this->game = Game::Server::Create();
        ASSERT_TRUE(this->game->Open());
        this->game->AttachManager(Managers::TimeManager::Create());
        Managers::TimeManager* time = Managers::TimeManager::Instance();
        time->AttachTimeSource(Game::SystemTimeSource::Create());
        time->AttachTimeSource(Game::GameTimeSource::Create());
        time->AttachTimeSource(Game::InputTimeSource::Create());
        time->AttachTimeSource(Game::GuiTimeSource::Create());
        this->game->AttachManager(Managers::CategoryManager::Create());
        this->game->AttachManager(Managers::GlobalAttrsManager::Create());
        this->game->AttachManager(Managers::EntityManager::Create());
        this->game->AttachManager(Managers::FocusManager::Create());
        this->game->AttachManager(Managers::SaveGameManager::Create());
        this->game->AttachManager(Managers::SetupManager::Create());
        this->game->AttachManager(Managers::FactoryManager::Create());

        this->app = new LoopApp;
    }

    void TearDown() override
    {
        delete this->app;
        this->app = nullptr;
        if (this->game.isvalid() && this->game->IsOpen())
        {
            this->game->Close();
        }
        this->game = 0;
        if (this->loader.isvalid() && this->loader->IsOpen())
        {
            this->loader->Close();
        }
        if (this->db.isvalid() && this->db->IsOpen())
        {
            this->db->CloseDatabase();
        }
        this->loader = 0;
        this->db = 0;
        this->vfx = 0;
        this->audio = 0;
        this->ui = 0;
        this->navigation = 0;
        if (this->physics.isvalid() && this->physics->IsOpen())
        {
            this->physics->SetLevel(0);
            this->physics->Close();
        }
        this->physics = 0;
        if (this->graphics.isvalid() && this->graphics->IsOpen())
        {
            this->graphics->Close();
        }
        this->graphics = 0;
        if (this->foundation)
        {
            this->foundation->GetKernelServer()->SetLogHandler(nullptr);
            this->foundation->Close();
            delete this->foundation;
            this->foundation = nullptr;
        }
    }

    // The sample's export folder as links, with a "navigation" folder of the test's own, so
    // the maps the test writes never meet the ones the build generated, and a "db" folder of
    // its own holding a copy of the world database that a test may change.
    void MakeExportFolder()
    {
        this->exportDir = testenv::MakeTempDir("export");
        for (const fs::directory_entry& entry : fs::directory_iterator(BRINHOLT_DATA_DIR "/export"))
        {
            const fs::path name = entry.path().filename();
            if (name != "navigation" && name != "db")
            {
                fs::create_directory_symlink(entry.path(), fs::path(this->exportDir) / name);
            }
        }
        fs::create_directory(this->ExportMap("").parent_path());
        fs::create_directory(fs::path(this->exportDir) / "db");
        fs::copy_file(BRINHOLT_DATA_DIR "/export/db/world.db4", this->WorldDb());
    }

    fs::path WorldDb() const
    {
        return fs::path(this->exportDir) / "db" / "world.db4";
    }

    fs::path ExportMap(const std::string& level) const
    {
        return fs::path(this->exportDir) / "navigation" / (level.empty() ? "" : level + ".map");
    }
    fs::path WorkMap(const std::string& level) const
    {
        return fs::path(this->projDir) / "work" / "navigation" / (level + ".map");
    }
    fs::path ProfileDir(const std::string& profile) const
    {
        return fs::path(this->userDir) / "Quayside" / "Brinholt" / "profiles" / profile;
    }

    // runs the state on the level with the words after the program's placeholder word 0,
    // until the loop reaches "Exit". The sample's rooms are small: a finer grid and smaller
    // groups than the defaults (made for whole levels) keep their floors in the map.
    void Generate(const char* level, std::vector<const char*> options = {})
    {
        this->words = {"brinholt", "-genNavMap", "-level", level, "-rayCheckStepSize", "0.5", "-minNodeCount", "10"};
        this->words.insert(this->words.end(), options.begin(), options.end());
        this->app->SetCmdLineArgs(zCmdLineArgs(int(this->words.size()), this->words.data()));
        this->state = Application::GenerateNavigationMap::Create();
        this->state->SetName("GenerateNavMap");
        this->state->SetLevelName(level);
        this->app->AddStateHandler(this->state);
        const std::function<void(int)> userHook = this->app->onFrame;
        this->app->onFrame = [this, level, userHook](int frame) {
            this->records.push_back(FrameRecord{fs::exists(this->WorkMap(level)), fs::exists(this->ExportMap(level))});
            if (userHook)
            {
                userHook(frame);
            }
            if (frame >= MaxFrames)
            {
                ADD_FAILURE() << "the state did not leave";
                this->app->RequestState("Exit");
            }
        };
        this->app->SetState("GenerateNavMap");
        this->app->Run();
    }

    Foundation::Server* foundation = nullptr;
    testenv::CapturingLog log;
    std::string exportDir;
    std::string userDir;
    std::string projDir;
    Ptr<Graphics::Server> graphics;
    Ptr<Physics::Server> physics;
    Ptr<Navigation::Server> navigation;
    Ptr<UI::Server> ui;
    Ptr<Audio::Server> audio;
    Ptr<VFX::Server> vfx;
    Ptr<Db2::Server> db;
    Ptr<Loader::Server> loader;
    Ptr<Game::Server> game;
    LoopApp* app = nullptr;
    Ptr<Application::GenerateNavigationMap> state;
    std::vector<const char*> words;
    std::vector<FrameRecord> records;
};

TEST_F(GenerateNavMapTest, TheMapIsWrittenToBothFoldersInTheFrameTheToolCompletesAndTheStateLeavesThen)
{
    int toolNodes = -1;
    this->app->onFrame = [this, &toolNodes](int) {
        Util::NavigationMapTool* tool = this->state->GetTool();
        if (tool && this->state->IsFinished())
        {
            toolNodes = tool->GetNavMap()->GetNumNodes();
        }
    };
    this->Generate("cottage");

    EXPECT_EQ("Exit", std::string(this->app->GetCurrentState().Get()));
    ASSERT_GE(this->records.size(), 2u) << "the tool works over several frames";
    for (size_t i = 0; i + 1 < this->records.size(); i++)
    {
        ASSERT_FALSE(this->records[i].workMapExists || this->records[i].exportMapExists) << "frame " << i;
    }
    EXPECT_TRUE(this->records.back().workMapExists);
    EXPECT_TRUE(this->records.back().exportMapExists);
    EXPECT_TRUE(this->state->IsMapWritten());

    // the exported file is the work file, and it is the tool's map
    EXPECT_EQ(testenv::ReadFile(this->WorkMap("cottage")), testenv::ReadFile(this->ExportMap("cottage")));
    Ptr<Navigation::Map> map = Navigation::Map::Create();
    ASSERT_TRUE(map->Load("export:navigation/cottage.map"));
    EXPECT_GT(map->GetNumNodes(), 0);
    EXPECT_EQ(toolNodes, map->GetNumNodes());
    EXPECT_TRUE(map->Validate());
    // the floor reaches from x = -3 to 3: the map covers both halves
    float minX = 0.0f;
    float maxX = 0.0f;
    for (int i = 0; i < map->GetNumNodes(); i++)
    {
        minX = std::min(minX, map->GetNode(i).position.x);
        maxX = std::max(maxX, map->GetNode(i).position.x);
    }
    EXPECT_LT(minX, -1.5f);
    EXPECT_GT(maxX, 1.5f);
}

// The level row may name a no-go mesh and its placement: no node is made on the ground it
// covers. Here a box over the cottage floor's part beyond x = 0.5.
TEST_F(GenerateNavMapTest, TheLevelsNoGoAreaKeepsNodesOffTheGroundItCovers)
{
    const fs::path box = fs::path(this->projDir) / "nogo.z3d2";
    ASSERT_TRUE(testenv::WriteFile(box, "type z3d2\nnumgroups 1\nnumvertices 8\nvertexwidth 3\nnumtris 12\n"
                                        "numedges 0\nvertexcomps coord\ng 0 8 0 12 0 0\n"
                                        "v -1.5 -1 -4\nv 1.5 -1 -4\nv 1.5 -1 4\nv -1.5 -1 4\n"
                                        "v -1.5 2 -4\nv 1.5 2 -4\nv 1.5 2 4\nv -1.5 2 4\n"
                                        "t 0 1 2\nt 0 2 3\nt 4 6 5\nt 4 7 6\nt 0 4 5\nt 0 5 1\n"
                                        "t 1 5 6\nt 1 6 2\nt 2 6 7\nt 2 7 3\nt 3 7 4\nt 3 4 0\n"));
    // the mesh is centred on the origin; its placement moves it to x = 0.5 .. 3.5
    float placement[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 0, 0, 1};
    sqlite3* handle = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(this->WorldDb().c_str(), &handle));
    for (const char* sql : {"ALTER TABLE _Instance_Levels ADD COLUMN NoGoArea TEXT",
                            "ALTER TABLE _Instance_Levels ADD COLUMN NoGoAreaTransform BLOB"})
    {
        ASSERT_EQ(SQLITE_OK, sqlite3_exec(handle, sql, nullptr, nullptr, nullptr)) << sqlite3_errmsg(handle);
    }
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(handle,
                                            "UPDATE _Instance_Levels SET NoGoArea = ?, NoGoAreaTransform = ? "
                                            "WHERE Id = 'cottage'",
                                            -1, &stmt, nullptr));
    sqlite3_bind_text(stmt, 1, box.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_blob(stmt, 2, placement, sizeof(placement), SQLITE_TRANSIENT);
    EXPECT_EQ(SQLITE_DONE, sqlite3_step(stmt));
    sqlite3_finalize(stmt);
    sqlite3_close(handle);

    this->Generate("cottage");

    Ptr<Navigation::Map> map = Navigation::Map::Create();
    ASSERT_TRUE(map->Load("export:navigation/cottage.map"));
    ASSERT_GT(map->GetNumNodes(), 0);
    // the floor reaches past the box on both sides; no node stands on the part it covers (the
    // tops of the room's walls, which this run's small groups keep, lie 2.5 m up, over the box)
    for (int i = 0; i < map->GetNumNodes(); i++)
    {
        const vector3& p = map->GetNode(i).position;
        EXPECT_TRUE((p.x < 0.5f) || (p.x > 3.5f) || (p.y > 2.0f)) << "node " << i << " at x = " << p.x << ", y = " << p.y;
    }
}

TEST_F(GenerateNavMapTest, ThePlayersGameAndSavesStayByteForByteAndTheWorkProfileHoldsTheNewGame)
{
    const fs::path player = this->ProfileDir(this->loader->GetUserProfile()->GetName().Get());
    fs::create_directories(player / "save");
    ASSERT_TRUE(testenv::WriteFile(player / "world.db4", "the player's current game"));
    ASSERT_TRUE(testenv::WriteFile(player / "save" / "slot1", "the player's save"));

    this->Generate("cottage");

    EXPECT_EQ("the player's current game", testenv::ReadFile(player / "world.db4"));
    EXPECT_EQ("the player's save", testenv::ReadFile(player / "save" / "slot1"));
    EXPECT_TRUE(fs::exists(this->ProfileDir(Application::GenerateNavigationMap::WorkProfileName) / "world.db4"));
    // the loader server's profile is the player's again
    EXPECT_STREQ("default", this->loader->GetUserProfile()->GetName().Get());
    EXPECT_TRUE(Managers::SaveGameManager::Instance()->GetStartLevelOverride().IsEmpty());
    EXPECT_TRUE(fs::exists(this->ExportMap("cottage")));
}

TEST_F(GenerateNavMapTest, LeavingRestoresTheUsualLoadersAndTakesTheWorldDown)
{
    this->Generate("cottage");

    EXPECT_EQ(2, this->loader->GetNumLoaders());
    EXPECT_FALSE(Managers::EnvEntityManager::HasInstance());
    EXPECT_FALSE(zParticleServer2::Instance()->IsOpen());
    EXPECT_FALSE(Navigation::Server::Instance()->IsOpen());
    EXPECT_FALSE(Managers::EntityManager::Instance()->HasActiveEntities());
    EXPECT_EQ(nullptr, this->state->GetTool());
}

TEST_F(GenerateNavMapTest, ClosingTheWindowDuringGenerationLeavesWithoutWritingAMap)
{
    this->app->onFrame = [](int frame) {
        if (1 == frame)
        {
            SDL_Event ev;
            SDL_zero(ev);
            ev.type = SDL_WINDOWEVENT;
            ev.window.event = SDL_WINDOWEVENT_CLOSE;
            ASSERT_EQ(1, SDL_PushEvent(&ev));
        }
    };
    this->Generate("cottage");

    EXPECT_EQ("Exit", std::string(this->app->GetCurrentState().Get()));
    EXPECT_EQ(3u, this->records.size()) << "the frame after the close leaves";
    EXPECT_FALSE(this->state->IsFinished());
    EXPECT_FALSE(this->state->IsMapWritten());
    EXPECT_FALSE(fs::exists(this->WorkMap("cottage")));
    EXPECT_FALSE(fs::exists(this->ExportMap("cottage")));
}

TEST_F(GenerateNavMapTest, ARefusedTuningOptionIsReportedAndNothingIsGenerated)
{
    this->Generate("cottage", {"-numReduceSteps", "3"});

    EXPECT_EQ("Exit", std::string(this->app->GetCurrentState().Get()));
    EXPECT_EQ(1u, this->records.size());
    EXPECT_TRUE(this->log.Contains("option '-numReduceSteps'")) << this->log.text;
    EXPECT_TRUE(this->log.Contains("no navigation map generated for level 'cottage'")) << this->log.text;
    EXPECT_FALSE(this->state->IsMapWritten());
    EXPECT_FALSE(fs::exists(this->WorkMap("cottage")));
    EXPECT_FALSE(fs::exists(this->ExportMap("cottage")));
}

TEST_F(GenerateNavMapTest, AMapThatCannotBeSavedIsLoggedAndTheExportedMapKept)
{
    // a file where the work folder would be: neither the folder nor the map can be made
    fs::create_directories(fs::path(this->projDir) / "work");
    ASSERT_TRUE(testenv::WriteFile(fs::path(this->projDir) / "work" / "navigation", "in the way"));
    ASSERT_TRUE(testenv::WriteFile(this->ExportMap("cottage"), "the older map"));

    this->Generate("cottage");

    EXPECT_EQ("Exit", std::string(this->app->GetCurrentState().Get()));
    EXPECT_TRUE(this->state->IsFinished());
    EXPECT_TRUE(this->log.Contains("could not write the navigation map 'proj:work/navigation/cottage.map'"))
        << this->log.text;
    EXPECT_EQ("the older map", testenv::ReadFile(this->ExportMap("cottage")));
    EXPECT_FALSE(this->state->IsMapWritten());
}

// The state run on the cottage with the generator's work map spoilt just before the result is
// made from it, over older work and export maps: the state still finishes, and both older
// maps must be kept.
class SpoiltNavMapTest : public GenerateNavMapTest
{
protected:
    void GenerateSpoilt(const std::function<void(Util::NavMapWorkMap*)>& spoil)
    {
        fs::create_directories(this->WorkMap("cottage").parent_path());
        ASSERT_TRUE(testenv::WriteFile(this->WorkMap("cottage"), "the older work map"));
        ASSERT_TRUE(testenv::WriteFile(this->ExportMap("cottage"), "the older map"));
        bool spoilt = false;
        this->app->onFrame = [this, &spoil, &spoilt](int) {
            Util::NavigationMapTool* tool = this->state->GetTool();
            Util::NavMapPass* pass = tool ? tool->GetCurrentPass() : nullptr;
            if (!spoilt && pass && pass->IsA(Util::CleanupPass::RTTI) && !pass->IsStarted())
            {
                spoil(tool->GetWorkMap());
                spoilt = true;
            }
        };
        this->Generate("cottage");
        ASSERT_TRUE(spoilt) << "the result pass was seen before it began";
        EXPECT_EQ("Exit", std::string(this->app->GetCurrentState().Get()));
        EXPECT_TRUE(this->state->IsFinished());
        EXPECT_FALSE(this->state->IsMapWritten());
        EXPECT_EQ("the older work map", testenv::ReadFile(this->WorkMap("cottage")));
        EXPECT_EQ("the older map", testenv::ReadFile(this->ExportMap("cottage")));
    }
};

TEST_F(SpoiltNavMapTest, AMapWithoutNodesIsLoggedAndTheOlderMapsKept)
{
    this->GenerateSpoilt([](Util::NavMapWorkMap* work) { work->Clear(); });
    EXPECT_TRUE(this->log.Contains("the navigation map of level 'cottage' has no nodes; "
                                   "'proj:work/navigation/cottage.map' and 'export:navigation/cottage.map' are kept"))
        << this->log.text;
}

TEST_F(SpoiltNavMapTest, AMapFailingItsCheckIsLoggedAndTheOlderMapsKept)
{
    // a node linked to nothing, far off the cottage's floor
    this->GenerateSpoilt([](Util::NavMapWorkMap* work) {
        work->AddNode(vector3(40.0f, 0.0f, 40.0f), vector3(0.0f, 1.0f, 0.0f), 0);
    });
    EXPECT_TRUE(this->log.Contains("has no neighbours")) << this->log.text;
    EXPECT_TRUE(this->log.Contains("the navigation map of level 'cottage' failed its check")) << this->log.text;
}

// The maps the build generates with this state for the sample's levels with navigation: the
// level loader takes them rather than building one from the level's navigation mesh.
TEST(SampleNavigationMaps, TheLevelLoaderReadsTheGeneratedMaps)
{
    const char* const levels[] = {"cottage", "garden"};
    for (const char* level : levels)
    {
        ASSERT_TRUE(fs::exists(fs::path(BRINHOLT_DATA_DIR "/export/navigation") / (std::string(level) + ".map")))
            << level;
    }
    Foundation::Server foundation("Quayside", "Brinholt", "bin:Brinholt - 1.0");
    zFileServer2::Instance()->SetAssign("home", BRINHOLT_DATA_DIR "/");
    zFileServer2::Instance()->SetAssign("export", BRINHOLT_DATA_DIR "/export/");
    foundation.SetScriptDirectory("home:export/scripts/");
    ASSERT_TRUE(foundation.Open());
    zFileServer2::Instance()->SetAssign("export", BRINHOLT_DATA_DIR "/export/");
    for (const char* level : levels)
    {
        SCOPED_TRACE(level);
        Ptr<Navigation::Map> fromFile = Navigation::Map::Create();
        EXPECT_TRUE(fromFile->Load(Navigation::NavMapLoader::MapFileName(level)));
        EXPECT_GT(fromFile->GetNumNodes(), 0);
        // without a navigation mesh the loader's map can only come from the file
        Ptr<Navigation::Map> loaded = Navigation::NavMapLoader::LoadMap(level, zString());
        EXPECT_TRUE(loaded.isvalid() && loaded->GetNumNodes() == fromFile->GetNumNodes());
    }
    foundation.Close();
}
}
