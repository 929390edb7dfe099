// The game state in the opened application on the sample world: the worlds its set-up modes
// build, the order in which a level load tells the state, what leaving takes down, and its
// profiled frame (input of the loading time dropped, a frame that cannot be drawn, the debug
// step, the version line of captured frames, the statistics variables).
#include <SDL.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "appfixture.h"
#include "attr/frameworkattributes.h"
#include "audio/server.h"
#include "application/gamestatehandler.h"
#include "application/guistatehandler.h"
#include "db2/server.h"
#include "file/zfileserver2.h"
#include "file/zwritefailure.h"
#include "foundation/server.h"
#include "game/entity.h"
#include "game/gametimesource.h"
#include "game/manager.h"
#include "game/server.h"
#include "gfx2/zgfxserver2.h"
#include "graphics/server.h"
#include "input2/inputhandler.h"
#include "input2/inputserver.h"
#include "kernel/zenv.h"
#include "kernel/zkernelserver.h"
#include "loader/entityloader.h"
#include "loader/environmentloader.h"
#include "loader/server.h"
#include "loader/userprofile.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "managers/enventitymanager.h"
#include "managers/globalattrsmanager.h"
#include "managers/posteffectmanager.h"
#include "managers/savegamemanager.h"
#include "managers/setupmanager.h"
#include "managers/vegetationmanager.h"
#include "misc/zcaptureserver.h"
#include "particle/zparticleserver2.h"
#include "script/zscriptserver.h"
#include "support/testenv.h"
#include "vfx/effect.h"
#include "vfx/server.h"

namespace
{
using apptest::AppTest;
using apptest::ExitState;
using Strings = std::vector<std::string>;

// the garden with the bell rope, the gate, its shut wall and its cut-scene camera, the rusty and
// the oiled key, its two looks, the flower bed that takes clicks, its animation marker, anim-set
// object and position markers, Mara's waypoints, the cottage's door, the path's bell trigger, the
// lighthouse's beam, the sea, the stepping stones and its own Tobin
const Strings GardenEntities = {"bell_rope", "flower_bed", "flowerbed_kneel", "flowerbed_kneel_start",
                                "flowerbed_kneel_stop", "flowerbed_set", "garden", "garden_air",
                                "garden_cottage_door", "garden_doorstep", "garden_game_camera",
                                "garden_gate", "garden_gate_camera", "garden_gate_wall", "garden_ground",
                                "garden_lighthouse_beam", "garden_music", "garden_path_bed", "garden_path_bell",
                                "garden_path_door", "garden_path_fence", "garden_sea",
                                "garden_start_camera", "garden_stone_1", "garden_stone_2",
                                "garden_stone_3", "garden_sun", "gate_set", "mara_round_0", "mara_round_1",
                                "mara_round_2", "oiled_key", "rusty_key", "tobin_garden"};

// A game state that notes what the world looked like when it was told about a load, and
// counts the version lines it queued.
class RecordingGameState : public Application::GameStateHandler
{
public:
    void OnLoadBefore() override { this->Note("before"); }
    void OnLoadAfter() override
    {
        this->Note("after");
        if (this->clickWhileLoading)
        {
            // the player clicks at the loading screen
            for (bool down : {true, false})
            {
                SDL_Event ev;
                SDL_zero(ev);
                ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                ev.button.button = SDL_BUTTON_LEFT;
                ev.button.x = 40;
                ev.button.y = 30;
                ev.button.clicks = 1;
                ASSERT_EQ(1, SDL_PushEvent(&ev));
            }
        }
    }
    void RenderVersionInfo() override
    {
        this->versionLines++;
        GameStateHandler::RenderVersionInfo();
    }

    // "<when> level=<current level> started=<0|1> text=<loading-screen text>"
    void Note(const char* when)
    {
        Loader::Server* loader = Loader::Server::Instance();
        this->notes.push_back(std::string(when) + " level=" +
                              Managers::SetupManager::Instance()->GetCurrentLevel().Get() +
                              " started=" + (Game::Server::Instance()->IsStarted() ? "1" : "0") +
                              " text=" + (loader->IsProgressIndicatorOpen() ? loader->GetProgressText().Get() : "-"));
    }

    Strings notes;
    bool clickWhileLoading = false;
    int versionLines = 0;
};

// a manager whose debug drawing is counted
class DebugCountingManager : public Game::Manager
{
public:
    void OnRenderDebug() override { this->debugRenders++; }
    int debugRenders = 0;
};

// an effect that counts the frames it was run in and never finishes
class CountingEffect : public VFX::Effect
{
public:
    void OnFrame() override { this->frames++; }
    int frames = 0;
};

// What of the game frame had run when a probe point was reached: the time sources advanced,
// the input frame begun and not yet ended, the audio scene begun and not yet ended, the frame
// presented. The points are the game server's three passes and the debug drawing inside the
// rendering step (a manager) and the effects' end of frame (an effect).
class FrameOrderProbe
{
public:
    // before a frame: what "advanced" and "presented" are measured against
    void StartFrame()
    {
        this->timeBefore = Game::GameTimeSource::Instance()->GetTime();
        this->frameIdBefore = Graphics::Server::Instance()->GetFrameId();
        this->points.clear();
    }
    void Note(const char* point)
    {
        this->points.push_back(std::string(point) + ":" +
                               (Game::GameTimeSource::Instance()->GetTime() > this->timeBefore ? " time" : "") +
                               (Input2::InputServer::Instance()->IsInBeginFrame() ? " input" : "") +
                               (Audio::Server::Instance()->IsInBeginScene() ? " audio" : "") +
                               (Graphics::Server::Instance()->GetFrameId() != this->frameIdBefore ? " presented" : ""));
    }
    Strings points;

private:
    double timeBefore = 0.0;
    int frameIdBefore = 0;
};

class FrameProbeManager : public Game::Manager
{
public:
    explicit FrameProbeManager(FrameOrderProbe& p) : probe(p) {}
    void OnBeginFrame() override { this->probe.Note("game begin-frame"); }
    void OnFrame() override { this->probe.Note("game frame"); }
    void OnEndFrame() override { this->probe.Note("game end-frame"); }
    void OnRenderDebug() override { this->probe.Note("debug drawing"); }

private:
    FrameOrderProbe& probe;
};

class FrameProbeEffect : public VFX::Effect
{
public:
    explicit FrameProbeEffect(FrameOrderProbe& p) : probe(p) {}
    void OnFrame() override { this->probe.Note("effects"); }

private:
    FrameOrderProbe& probe;
};

// the mouse buttons pressed that reach the game's input handlers
class ClickRecorder : public Input2::InputHandler
{
public:
    bool OnEvent(const Input2::InputEvent& inputEvent) override
    {
        if (Input2::InputEvent::MouseButtonDown == inputEvent.GetType())
        {
            this->clicks++;
        }
        return true;
    }
    int clicks = 0;
};

class GameStateTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(this->OpenApp());
        zFileServer2* fileServer = zFileServer2::Instance();
        // the game's database and the captures go to the test's own folders
        fileServer->SetAssign("user", (testenv::MakeTempDir("user") + "/").c_str());
        Loader::UserProfile::SetApplicationNames("Quayside", "Brinholt");

        // the world's services the application does not make yet
        if (!Loader::Server::HasInstance())
        {
            this->loader = Loader::Server::Create();
            ASSERT_TRUE(this->loader->Open());
            this->loader->AttachLoader(Loader::EntityLoader::Create());
            this->loader->AttachLoader(Loader::EnvironmentLoader::Create());
        }
        if (!Managers::SetupManager::HasInstance())
        {
            this->setup = Managers::SetupManager::Create();
            Game::Server::Instance()->AttachManager(this->setup);
        }
        if (!Managers::SaveGameManager::HasInstance())
        {
            this->saveGames = Managers::SaveGameManager::Create();
            Game::Server::Instance()->AttachManager(this->saveGames);
        }
        Db2::Server* db = Db2::Server::Instance();
        if (!db->IsOpen())
        {
            // a new game under the managers that mirror the database, as a new game switches it
            Managers::CategoryManager::Instance()->OnDeactivate();
            Managers::GlobalAttrsManager::Instance()->OnDeactivate();
            ASSERT_TRUE(db->NewGame(Loader::Server::Instance()->GetUserProfile()));
            Managers::GlobalAttrsManager::Instance()->OnActivate();
            Managers::CategoryManager::Instance()->OnActivate();
        }

        this->state = new RecordingGameState;
        this->state->SetName("Game");
        this->app->AddStateHandler(this->state);
        ExitState* done = new ExitState;
        done->SetName("Done");
        this->app->AddStateHandler(done);
    }

    void TearDown() override
    {
        if (this->app->IsOpen())
        {
            if (this->app->GetCurrentState() == "Game")
            {
                this->app->SetState("Done");
            }
            if (this->saveGames.isvalid())
            {
                Game::Server::Instance()->RemoveManager(this->saveGames);
                this->saveGames = 0;
            }
            if (this->setup.isvalid())
            {
                Game::Server::Instance()->RemoveManager(this->setup);
                this->setup = 0;
            }
            if (Db2::Server::Instance()->IsOpen())
            {
                Db2::Server::Instance()->CloseDatabase();
            }
            if (this->loader.isvalid())
            {
                this->loader->Close();
                this->loader = 0;
            }
        }
        AppTest::TearDown();
    }

    // the game entities' "Id"s, sorted; the shared environment entity is left out
    static Strings EntityIds()
    {
        Strings ids;
        for (Game::Entity* entity : Managers::EntityManager::Instance()->GetEntities())
        {
            if (entity->GetCategory() != "_Environment")
            {
                ids.push_back(entity->GetString(Attr::Id).Get());
            }
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    static zEnv* Statistic(const char* name)
    {
        return static_cast<zEnv*>(zKernelServer::Instance()->Lookup((std::string("/sys/var/") + name).c_str()));
    }

    RecordingGameState* state = nullptr;
    Ptr<Loader::Server> loader;
    Ptr<Managers::SetupManager> setup;
    Ptr<Managers::SaveGameManager> saveGames;
};
}

TEST_F(GameStateTest, StartsWithAnEmptyWorldAndTheExitStateExit)
{
    EXPECT_EQ(Application::GameStateHandler::EmptyWorld, this->state->GetSetupMode());
    EXPECT_STREQ("Exit", this->state->GetExitState().Get());
    EXPECT_EQ(0, this->state->GetDebugRenderFlags());

    this->app->SetState("Game");
    EXPECT_TRUE(Game::Server::Instance()->IsStarted());
    EXPECT_NE(nullptr, Graphics::Server::Instance()->GetLevel());
    EXPECT_EQ(Strings{}, EntityIds());
    EXPECT_STREQ("Game", this->state->OnFrame().Get());
}

TEST_F(GameStateTest, EachSetupModeBuildsItsWorld)
{
    using GS = Application::GameStateHandler;
    struct Step
    {
        int mode;
        const char* levelName;
        const char* saveGameName;
        const char* level;   // the world's level after entering ("" for the empty world)
        Strings entities;    // its game entities
        const char* saveAs;  // saved under this name while the world runs, when set
    };
    const Strings orchard = {"lamp", "orchard", "watering_can"};
    // the cottage and the garden each with its ground, its game camera and its camera markers;
    // the cottage with the oil can, the letter and the storm lamp, and the wall safe with its handle, its six
    // number wheels, the camera trigger before it and its anim-set object for the letter, the
    // table's anim-set object, the shelf and its close-up's marker, and the chapter's music
    const Strings cottage = {"cottage", "cottage_daylight",     "cottage_floor", "cottage_game_camera",
                             "cottage_garden_door", "cottage_lamp", "cottage_lamp_item", "cottage_music", "cottage_safe_view", "cottage_shelf", "cottage_shelf_view",
                             "cottage_start_camera", "cottage_table_view", "griff", "letter", "mara", "oil_can",
                             "safe_cam_trigger", "safe_set", "table_set", "tobin", "tresor", "tresorrad", "tresorrad", "tresorrad",
                             "tresorrad", "tresorrad", "tresorrad"};
    const Strings garden = GardenEntities;
    // one player's evening, in order: each step leaves the previous world first
    const Step steps[] = {
        {GS::NewGame, "garden", "", "garden", garden, nullptr},    // a new game from a chosen level
        {GS::LoadLevel, "orchard", "", "orchard", orchard, "slot1"},    // a chapter inside the same game
        {GS::NewGame, "", "", "cottage", cottage, nullptr},         // the database's start level
        {GS::ContinueGame, "", "", "cottage", cottage, nullptr},    // where the last game was left
        {GS::LoadSaveGame, "", "slot1", "orchard", orchard, nullptr},   // the saved chapter
        {GS::EmptyWorld, "", "", "", {}, nullptr},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(std::to_string(step.mode) + " " + step.level);
        this->state->notes.clear();
        this->state->SetSetupMode(step.mode);
        this->state->SetLevelName(step.levelName);
        this->state->SetSaveGameName(step.saveGameName);
        this->app->SetState("Game");

        EXPECT_TRUE(Game::Server::Instance()->IsStarted());
        EXPECT_EQ(step.entities, EntityIds());
        if (GS::EmptyWorld == step.mode)
        {
            EXPECT_EQ(Strings{}, this->state->notes) << "an empty world is no load";
        }
        else
        {
            const std::string level(step.level);
            EXPECT_EQ((Strings{"before level=" + level + " started=0 text=On Load Before...",
                               "after level=" + level + " started=1 text=On Load After..."}),
                      this->state->notes);
        }
        EXPECT_FALSE(Loader::Server::Instance()->IsProgressIndicatorOpen());
        // the names served this one enter; the mode stays
        EXPECT_STREQ("", this->state->GetLevelName().Get());
        EXPECT_STREQ("", this->state->GetSaveGameName().Get());
        EXPECT_EQ(step.mode, this->state->GetSetupMode());
        EXPECT_STREQ("Game", this->state->OnFrame().Get());
        if (step.saveAs)
        {
            EXPECT_TRUE(Managers::SaveGameManager::Instance()->SaveGame(step.saveAs));
        }
        this->app->SetState("Done");
    }
}

// A game that cannot be loaded is logged, and the player goes back to the state they came
// from; the empty world keeps the game state whole until then. An unknown mode only logs.
TEST_F(GameStateTest, AWorldThatCannotBeBuiltIsLoggedAndThePlayerGoesBack)
{
    using GS = Application::GameStateHandler;
    struct Case
    {
        int mode;
        const char* saveGameName;
        const char* logged;
        const char* next;   // the state the first frame returns
    };
    const Case cases[] = {
        {GS::LoadSaveGame, "never_saved", "there is no save game 'never_saved'", "Done"},
        {GS::LoadSaveGame, "", "there is no save game ''", "Done"},
        {GS::LoadSaveGame, "../world", "there is no save game '../world'", "Done"},
        {GS::LoadSaveGame, "save/../../world", "there is no save game 'save/../../world'", "Done"},
        {7, "", "unknown set-up mode 7", "Game"},
    };
    this->app->SetState("Done");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.logged);
        this->state->SetSetupMode(c.mode);
        this->state->SetSaveGameName(c.saveGameName);
        this->app->SetState("Game");
        EXPECT_TRUE(this->app->log.Contains(c.logged)) << this->app->log.text;
        EXPECT_TRUE(Game::Server::Instance()->IsStarted());
        EXPECT_EQ(Strings{}, EntityIds());
        EXPECT_EQ(Strings{}, this->state->notes);
        EXPECT_STREQ(c.next, this->state->OnFrame().Get());
        EXPECT_STREQ("Game", this->state->OnFrame().Get()) << "only the first frame goes back";
        this->app->SetState("Done");
    }
}

// A save or current game that a load cannot read: from a menu the player is back in the menu,
// from inside the game back in the game as they left it, and the current game is kept.
TEST_F(GameStateTest, ARefusedGameLeavesThePlayerWhereTheyWere)
{
    using GS = Application::GameStateHandler;
    Loader::UserProfile* profile = Loader::Server::Instance()->GetUserProfile();
    const std::string current = zFileServer2::Instance()->ManglePath(profile->GetDatabasePath()).Get();
    const std::string saveDir = zFileServer2::Instance()->ManglePath(profile->GetSaveGameDirectory()).Get();
    std::filesystem::create_directories(saveDir);
    // a save of this game whose globals were written twice
    std::filesystem::copy_file(current, saveDir + "/twice");
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open((saveDir + "/twice").c_str(), &db));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, "INSERT INTO _Globals SELECT * FROM _Globals", nullptr, nullptr, nullptr));
    sqlite3_close(db);

    // inside the game, in the orchard
    this->state->SetSetupMode(GS::LoadLevel);
    this->state->SetLevelName("orchard");
    this->app->SetState("Game");
    // loading the save from inside the game: refused, the orchard as it was left
    this->state->SetSetupMode(GS::LoadSaveGame);
    this->state->SetSaveGameName("twice");
    this->app->SetState("Game");
    EXPECT_TRUE(this->app->log.Contains("refusing save game 'twice'")) << this->app->log.text;
    EXPECT_TRUE(this->app->log.Contains("table \"_Globals\" holds 2 rows instead of one"));
    EXPECT_STREQ("orchard", Managers::SetupManager::Instance()->GetCurrentLevel().Get());
    EXPECT_EQ((Strings{"lamp", "orchard", "watering_can"}), EntityIds());
    EXPECT_STREQ("Game", this->state->OnFrame().Get());

    // from the menu: back to it
    this->app->SetState("Done");
    this->app->SetState("Game");
    EXPECT_EQ(Strings{}, EntityIds());
    EXPECT_STREQ("Done", this->state->OnFrame().Get());
    this->app->SetState("Done");

    // "Continue" on a current game that was damaged the same way: back to the menu as well
    ASSERT_EQ(SQLITE_OK, sqlite3_open(current.c_str(), &db));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, "INSERT INTO _Globals SELECT * FROM _Globals", nullptr, nullptr, nullptr));
    sqlite3_close(db);
    this->state->SetSetupMode(GS::ContinueGame);
    this->app->SetState("Game");
    EXPECT_TRUE(this->app->log.Contains("refusing the current game")) << this->app->log.text;
    EXPECT_EQ(Strings{}, EntityIds());
    EXPECT_STREQ("Done", this->state->OnFrame().Get());
}

// A game whose database cannot be made (a folder where the new game's file would go) is refused
// as a damaged one is: logged, no stop, the player back in the menu, the file on the disk as it
// was. One that can be read but not written (another process in the middle of a change to it)
// is continued in memory, the file left as it was.
TEST_F(GameStateTest, AGameThatCannotBeMadeLeavesThePlayerInTheMenuAndOneThatCannotBeWrittenPlaysInMemory)
{
    using GS = Application::GameStateHandler;
    Loader::UserProfile* profile = Loader::Server::Instance()->GetUserProfile();
    const std::string current = zFileServer2::Instance()->ManglePath(profile->GetDatabasePath()).Get();
    this->app->SetState("Done");
    const std::string before = testenv::ReadFile(current);
    auto expectBackInTheMenu = [this](GS::SetupMode mode, const char* logged) {
        this->state->SetSetupMode(mode);
        this->app->SetState("Game");
        EXPECT_TRUE(this->app->log.Contains(logged)) << this->app->log.text;
        EXPECT_EQ(Strings{}, EntityIds());
        EXPECT_STREQ("Done", this->state->OnFrame().Get());
        this->app->SetState("Done");
    };

    sqlite3* other = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(current.c_str(), &other));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(other, "UPDATE _Globals SET CurrentLevel = CurrentLevel", nullptr, nullptr, nullptr));
    // a current game that can be read is continued all the same, in memory: the player is told
    // (the failure noted) that it cannot be kept, and the file is left to the other process
    zWriteFailure::Take();
    this->state->SetSetupMode(GS::ContinueGame);
    this->app->SetState("Game");
    EXPECT_TRUE(this->app->log.Contains("cannot be written (database is locked): it is played in memory"))
        << this->app->log.text;
    EXPECT_NE(Strings{}, EntityIds());
    EXPECT_STREQ("Game", this->state->OnFrame().Get());
    EXPECT_EQ(zWriteFailure::CannotWrite, zWriteFailure::Take());
    this->app->SetState("Done");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(before, testenv::ReadFile(current));

    std::filesystem::remove(current);
    std::filesystem::create_directories(current + "/in the way");
    expectBackInTheMenu(GS::NewGame, "SaveGameManager::NewGame(): no new game could be started");
    EXPECT_TRUE(std::filesystem::is_directory(current + "/in the way"));
}

TEST_F(GameStateTest, EnteringBringsUpEffectsAndTheLevelManagersAndLeavingTakesThemDown)
{
    for (int round = 0; round < 2; round++)
    {
        SCOPED_TRACE(round);
        this->app->SetState("Game");
        EXPECT_TRUE(zParticleServer2::Instance()->IsOpen());
        EXPECT_TRUE(VFX::Server::Instance()->IsOpen());
        EXPECT_NE(nullptr, VFX::Server::Instance()->GetEffectBank()) << "the sample has an effects table";
        EXPECT_TRUE(Game::Server::Instance()->HasManager(Managers::PostEffectManager::RTTI));
        EXPECT_TRUE(Game::Server::Instance()->HasManager(Managers::EnvEntityManager::RTTI));
        EXPECT_TRUE(Game::Server::Instance()->HasManager(Managers::VegetationManager::RTTI));

        this->app->SetState("Done");
        EXPECT_FALSE(Game::Server::Instance()->IsStarted());
        EXPECT_EQ(nullptr, Graphics::Server::Instance()->GetLevel());
        EXPECT_FALSE(Game::Server::Instance()->HasManager(Managers::PostEffectManager::RTTI));
        EXPECT_FALSE(Game::Server::Instance()->HasManager(Managers::EnvEntityManager::RTTI));
        EXPECT_FALSE(Game::Server::Instance()->HasManager(Managers::VegetationManager::RTTI));
        EXPECT_FALSE(VFX::Server::Instance()->IsOpen());
        EXPECT_FALSE(zParticleServer2::Instance()->IsOpen());
        // the game stays open for the next state
        EXPECT_TRUE(Db2::Server::Instance()->IsOpen());
    }
}

TEST_F(GameStateTest, LeavingSavesTheWorldIntoTheOpenGame)
{
    this->state->SetSetupMode(Application::GameStateHandler::LoadLevel);
    this->state->SetLevelName("orchard");
    this->app->SetState("Game");
    // the player walks through the gate, and the program is left without saving
    Managers::SetupManager::Instance()->SetCurrentLevel("garden");
    this->app->SetState("Done");

    this->state->SetSetupMode(Application::GameStateHandler::ContinueGame);
    this->app->SetState("Game");
    EXPECT_STREQ("garden", Managers::SetupManager::Instance()->GetCurrentLevel().Get());
    EXPECT_EQ(GardenEntities, EntityIds());
}

// The menu runs on clocks of its own, started at zero; neither leaving it nor saving from it may
// write them into the game that stays open behind it.
TEST_F(GameStateTest, AVisitToTheMenuKeepsTheClocksOfTheGameLeftBehindIt)
{
    Ptr<Application::GuiStateHandler> menu = Application::GuiStateHandler::Create();
    menu->SetName("Menu");
    menu->SetResourceName("gui/progressbar");
    this->app->AddStateHandler(menu);

    this->state->SetSetupMode(Application::GameStateHandler::LoadLevel);
    this->state->SetLevelName("orchard");
    this->app->SetState("Game");
    Game::GameTimeSource* gameTime = Game::GameTimeSource::Instance();
    gameTime->UpdateTime(100.0);
    const double leftAt = gameTime->GetTime();
    ASSERT_GE(leftAt, 100.0);

    this->app->SetState("Menu");
    EXPECT_STREQ("Menu", menu->OnFrame().Get());
    EXPECT_LT(gameTime->GetTime(), 1.0) << "the menu starts its clocks at zero";

    // the menu saves the game it was reached from
    ASSERT_TRUE(Managers::SaveGameManager::Instance()->SaveGame("from the menu"));

    this->state->SetSetupMode(Application::GameStateHandler::ContinueGame);
    this->app->SetState("Game");
    EXPECT_STREQ("orchard", Managers::SetupManager::Instance()->GetCurrentLevel().Get());
    EXPECT_NEAR(leftAt, gameTime->GetTime(), 0.001) << "the game goes on at the time it was left";

    this->app->SetState("Menu");
    this->state->SetSetupMode(Application::GameStateHandler::LoadSaveGame);
    this->state->SetSaveGameName("from the menu");
    this->app->SetState("Game");
    EXPECT_EQ((Strings{"lamp", "orchard", "watering_can"}), EntityIds());
    EXPECT_NEAR(leftAt, gameTime->GetTime(), 0.001) << "the save holds the time the game was left";
}

TEST_F(GameStateTest, WithoutAnEffectsTableTheGameRunsWithoutEffectTemplates)
{
    // a data folder like the sample's, without its effects table
    const std::string data = testenv::MakeTempDir("data");
    std::filesystem::create_directories(data + "/tables");
    for (const auto& entry : std::filesystem::directory_iterator(BRINHOLT_DATA_DIR "/data/tables"))
    {
        if (entry.path().filename() != "effects.xml")
        {
            std::filesystem::copy_file(entry.path(), data + "/tables/" + entry.path().filename().string());
        }
    }
    zFileServer2* fileServer = zFileServer2::Instance();
    const zString sampleData = fileServer->GetAssign("data");
    fileServer->SetAssign("data", (data + "/").c_str());

    this->app->SetState("Game");
    EXPECT_TRUE(this->app->log.Contains("Warning: data:tables/effects.xml doesn't exist!\n")) << this->app->log.text;
    EXPECT_TRUE(VFX::Server::Instance()->IsOpen());
    EXPECT_EQ(nullptr, VFX::Server::Instance()->GetEffectBank());
    EXPECT_STREQ("Game", this->state->OnFrame().Get());

    this->app->SetState("Done");
    fileServer->SetAssign("data", sampleData);
}

TEST_F(GameStateTest, AClickAtTheLoadingScreenNeverReachesTheGame)
{
    Input2::InputServer* input = Input2::InputServer::Instance();
    Ptr<ClickRecorder> recorder = new ClickRecorder;
    input->AttachInputHandler(0, recorder);
    this->state->SetSetupMode(Application::GameStateHandler::LoadLevel);
    this->state->SetLevelName("orchard");
    this->state->clickWhileLoading = true;
    this->app->SetState("Game");
    EXPECT_EQ(0, recorder->clicks) << "a handler saw the click while entering";
    this->state->OnFrame();
    EXPECT_EQ(0, recorder->clicks) << "the first frame saw the click";
    EXPECT_FALSE(input->GetMouse()->ButtonDown(Input2::InputEvent::LeftButton));
    EXPECT_FALSE(input->GetMouse()->ButtonPressed(Input2::InputEvent::LeftButton));

    // a click in the running game does arrive
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.clicks = 1;
    ASSERT_EQ(1, SDL_PushEvent(&ev));
    this->state->OnFrame();
    EXPECT_EQ(1, recorder->clicks);
    EXPECT_TRUE(input->GetMouse()->ButtonDown(Input2::InputEvent::LeftButton));
    input->RemoveInputHandler(recorder);
}

TEST_F(GameStateTest, AFrameThatCannotBeDrawnStillRunsTheEffectsAndEndsTheInputFrame)
{
    this->app->SetState("Game");
    Ptr<CountingEffect> effect = new CountingEffect;
    effect->SetDuration(100.0);
    VFX::Server::Instance()->AttachEffect(effect);

    zGfxServer2* gfx = zGfxServer2::Instance();
    gfx->EnterDialogBoxMode();
    EXPECT_STREQ("Game", this->state->OnFrame().Get());
    gfx->LeaveDialogBoxMode();

    EXPECT_EQ(1, effect->frames);
    EXPECT_FALSE(Input2::InputServer::Instance()->IsInBeginFrame());
    // the next frame begins a new input frame without complaint
    EXPECT_STREQ("Game", this->state->OnFrame().Get());
    EXPECT_EQ(2, effect->frames);
}

TEST_F(GameStateTest, TheDebugStepDrawsWhatTheFlagsAskFor)
{
    Ptr<DebugCountingManager> manager = new DebugCountingManager;
    this->app->SetState("Game");
    Game::Server::Instance()->AttachManager(manager);
    struct Case
    {
        int flags;
        int managerDebugRenders;
    };
    using GS = Application::GameStateHandler;
    const Case cases[] = {
        {0, 0},
        {GS::DebugGame, 1},
        {GS::DebugGraphics | GS::DebugPhysics | GS::DebugNavigation | GS::DebugUI | GS::DebugAudio, 0},
        {GS::DebugGraphics | GS::DebugPhysics | GS::DebugNavigation | GS::DebugGame | GS::DebugUI | GS::DebugAudio, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        manager->debugRenders = 0;
        this->state->SetDebugRenderFlags(c.flags);
        EXPECT_STREQ("Game", this->state->OnFrame().Get());
        EXPECT_EQ(c.managerDebugRenders, manager->debugRenders);
        EXPECT_EQ(0, this->state->versionLines) << "no version line outside a capture";
    }
    Game::Server::Instance()->RemoveManager(manager);
}

// The order of the game frame's steps, as seen from inside it: time sources, input begin,
// audio begin, the game server (its begin-frame, frame and end-frame passes), audio end, the
// rendering (debug drawing inside it, then the presentation), the effects, input end.
TEST_F(GameStateTest, TheFrameRunsItsStepsInOrder)
{
    FrameOrderProbe probe;
    Ptr<FrameProbeManager> manager = new FrameProbeManager(probe);
    Ptr<FrameProbeEffect> effect = new FrameProbeEffect(probe);
    effect->SetDuration(100.0);
    this->app->SetState("Game");
    Game::Server::Instance()->AttachManager(manager);
    VFX::Server::Instance()->AttachEffect(effect);
    this->state->SetDebugRenderFlags(Application::GameStateHandler::DebugGame);

    for (int frame = 0; frame < 2; frame++)
    {
        SCOPED_TRACE(frame);
        probe.StartFrame();
        EXPECT_STREQ("Game", this->state->OnFrame().Get());
        probe.Note("after the frame");
        EXPECT_EQ((Strings{"game begin-frame: time input audio", "game frame: time input audio",
                           "game end-frame: time input audio", "debug drawing: time input",
                           "effects: time input presented", "after the frame: time presented"}),
                  probe.points);
    }
    this->state->SetDebugRenderFlags(0);
    Game::Server::Instance()->RemoveManager(manager);
}

TEST_F(GameStateTest, OnlyCapturedFramesShowTheVersion)
{
    this->app->SetState("Game");
    this->state->OnFrame();
    EXPECT_EQ(0, this->state->versionLines);

    zCaptureServer* capture = zCaptureServer::Instance();
    ASSERT_NE(nullptr, capture);
    capture->SetBaseDirectory((testenv::MakeTempDir("capture") + "/").c_str());
    ASSERT_TRUE(capture->Start());
    this->state->OnFrame();
    this->state->OnFrame();
    capture->Stop();
    EXPECT_EQ(2, this->state->versionLines);

    this->state->OnFrame();
    EXPECT_EQ(2, this->state->versionLines);
}

TEST_F(GameStateTest, TheFrameEndsTheGameInTheExitStateOnAScriptsQuit)
{
    this->state->SetExitState("Done");
    this->app->SetState("Game");
    EXPECT_STREQ("Game", this->state->OnFrame().Get());
    Foundation::Server::Instance()->GetScriptServer()->SetQuitRequested(true);
    EXPECT_STREQ("Done", this->state->OnFrame().Get());
    Foundation::Server::Instance()->GetScriptServer()->SetQuitRequested(false);
}

TEST_F(GameStateTest, EveryStepOfTheFrameIsPublishedUnderItsName)
{
    this->app->SetState("Game");
    this->state->OnFrame();

    const char* const names[] = {
        "profPellu.Frame ",
        "profPellu.Frame.Time.Update",
        "profPellu.Frame.Video.Trigger",
        "profPellu.Frame.Script.Trigger",
        "profPellu.Frame.Audio ",
        "profPellu.Frame.Audio.BeginScene",
        "profPellu.Frame.Audio.EndScene",
        "profPellu.Frame.Navigation ",
        "profPellu.Frame.Navigation.OnBeginFrame",
        "profPellu.Frame.Navigation.OnEndFrame",
        "profPellu.Frame.Game.OnFrame ",
        "profPellu.Frame.VFX ",
        "profPellu.Frame.VFX.BeginScene",
        "profPellu.Frame.VFX.ParticleServer2.Trigger",
        "profPellu.Frame.VFX.EndScene",
        "profPellu.Frame.Render ",
        "profPellu.Frame.Render.Graphics.Trigger",
        "profPellu.Frame.Render.Graphics.BeginRender",
        "profPellu.Frame.Render.UI.Render",
        "profPellu.Frame.Render.Graphics.Render",
        "profPellu.Frame.Render.Graphics.RenderDebug",
        "profPellu.Frame.Render.Graphics.EndRender",
        "profPellu.Frame.PostEffects",
    };
    for (const char* name : names)
    {
        zEnv* value = Statistic(name);
        ASSERT_NE(nullptr, value) << "'" << name << "'";
        EXPECT_GE(value->GetF(), 0.0f) << "'" << name << "'";
    }
    // nothing of this frame measures the post effects
    EXPECT_EQ(0.0f, Statistic("profPellu.Frame.PostEffects")->GetF());

    // the whole frame holds its steps, and each accumulating figure both of its halves
    const float tolerance = 1e-3f;
    auto ms = [](const char* name) { return Statistic(name)->GetF(); };
    EXPECT_GE(ms("profPellu.Frame ") + tolerance, ms("profPellu.Frame.Render ") + ms("profPellu.Frame.Game.OnFrame "));
    EXPECT_GE(ms("profPellu.Frame.Audio ") + tolerance,
              ms("profPellu.Frame.Audio.BeginScene") + ms("profPellu.Frame.Audio.EndScene"));
    EXPECT_GE(ms("profPellu.Frame.Navigation ") + tolerance,
              ms("profPellu.Frame.Navigation.OnBeginFrame") + ms("profPellu.Frame.Navigation.OnEndFrame"));
    EXPECT_GE(ms("profPellu.Frame.VFX ") + tolerance, ms("profPellu.Frame.VFX.BeginScene") +
                                                           ms("profPellu.Frame.VFX.ParticleServer2.Trigger") +
                                                           ms("profPellu.Frame.VFX.EndScene"));
}

TEST_F(GameStateTest, AClosedWindowEndsTheGameInTheExitState)
{
    this->state->SetExitState("Done");
    this->app->SetState("Game");
    EXPECT_STREQ("Game", this->state->OnFrame().Get());
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = SDL_WINDOWEVENT_CLOSE;
    ASSERT_EQ(1, SDL_PushEvent(&ev));
    EXPECT_STREQ("Done", this->state->OnFrame().Get());
}

TEST_F(GameStateTest, TheGameStateIsMadeThroughItsRecordNotByName)
{
    EXPECT_FALSE(Foundation::Factory::Instance()->ClassExists("Application::GameStateHandler"));
    Foundation::RefCounted* made = Application::GameStateHandler::RTTI.Create();
    ASSERT_NE(nullptr, made);
    Ptr<Foundation::RefCounted> holder(made);
    EXPECT_TRUE(made->IsA(Application::GameStateHandler::RTTI));
}
