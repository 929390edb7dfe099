// The game state handler's part the state machines use: its two profilers, published as
// statistics variables, and the console it makes when there is none; and the game managers it
// attaches before the first level, in the game's order.
#include "application/vekgamestatehandler.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "fsm/state.h"
#include "gameworld.h"
#include "kernel/zkernelserver.h"
#include "support/testenv.h"
#include "ui/console.h"

#include "game/server.h"
#include "managers/anim/vekanimscriptmanager.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/effects/vekeffectsmanager.h"
#include "managers/timemanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/logmanager.h"
#include "managers/location/veklocationmanager.h"
#include "managers/location/veklocationsetupmanager.h"
#include "managers/minigame/veksafeminigamemanager.h"
#include "input2/inputserver.h"
#include "managers/player/vekexitmanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/player/waypointmanager.h"
#include "managers/scripttemplatemanager.h"
#include "managers/story/actionmanager.h"
#include "managers/story/vekdialogmanager.h"
#include "managers/story/vekjournalmanager.h"
#include "managers/story/vekoffmanager.h"
#include "managers/story/vekquestmanager.h"
#include "managers/variables/countermanager.h"
#include "managers/variables/vekrandomnumbermanager.h"
#include "managers/variables/vektimermanager.h"

namespace
{
class VekGameStateHandlerTest : public gametest::GameWorldTest
{
protected:
    // the location managers read the world's levels and location set-ups as they are attached
    void AddTables(std::vector<std::string>& statements) override
    {
        statements.push_back("CREATE TABLE '_Instance_Levels' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,"
                             "\"Id\" TEXT,\"Name\" TEXT)");
        statements.push_back("INSERT INTO _Instance_Levels VALUES (X'000102030405060708090A0B0C0D0E0F', 'cottage', 'The Cottage')");
        statements.push_back("CREATE TABLE '_Template_LocationSetup' ( \"Id\" TEXT,\"Chapter\" INTEGER,"
                             "\"HideNPCs\" TEXT)");
        // the story's tables the dialog, quest, off-voice, journal and cut-scene managers read as
        // they are attached: empty, in the shape of the sample world's
        sqlite3* sample = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(BRINHOLT_DATA_DIR "/export/db/world.db4", &sample,
                                             SQLITE_OPEN_READONLY, nullptr));
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(sample,
                                                "SELECT sql FROM sqlite_master WHERE type = 'table' AND "
                                                "(name LIKE '\\_Story\\_%' ESCAPE '\\' OR name LIKE "
                                                "'\\_Template\\_%' ESCAPE '\\' OR name = 'JournalLookUpTable') "
                                                "AND name <> '_Template_LocationSetup'",
                                                -1, &stmt, nullptr));
        while (SQLITE_ROW == sqlite3_step(stmt))
        {
            // the small world has some of them already (the items' template)
            std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            sql.replace(0, std::string("CREATE TABLE").size(), "CREATE TABLE IF NOT EXISTS");
            statements.push_back(sql);
        }
        sqlite3_finalize(stmt);
        sqlite3_close(sample);
    }
};

TEST_F(VekGameStateHandlerTest, ItPublishesTheStateProfilersAndMakesTheConsoleWhenThereIsNone)
{
    ASSERT_FALSE(UI::Console::HasInstance());
    {
        Ptr<Application::VekGameStateHandler> game = Application::VekGameStateHandler::Create();
        for (const char* name : {"/sys/var/profVEK.State.OnFrame", "/sys/var/profVEK.State.EvaluateTransitions"})
        {
            SCOPED_TRACE(name);
            EXPECT_NE(nullptr, zKernelServer::Instance()->Lookup(name));
        }
        EXPECT_TRUE(UI::Console::HasInstance());
        // without an application there is no handler "Game" to measure with: states run unmeasured
        EXPECT_EQ(nullptr, Application::VekGameStateHandler::FindGameState());
        EXPECT_EQ(nullptr,
                  Application::VekGameStateHandler::FindStateProfiler(Application::VekGameStateHandler::ProfStateOnFrame));
        Ptr<FSM::State> state = FSM::State::Create();
        state->OnFrame();
    }
    EXPECT_FALSE(UI::Console::HasInstance()) << "the console it made goes with it";
}

TEST_F(VekGameStateHandlerTest, ItAttachesTheGameManagersOfALevelInTheGamesOrder)
{
    // the input manager takes the mouse from it; the dialog manager builds its takes' actions
    // through the framework's script templates
    Ptr<Input2::InputServer> input = Input2::InputServer::Create();
    Ptr<Managers::ScriptTemplateManager> templates = Managers::ScriptTemplateManager::Create();
    // the cut-scene manager attaches its time source to it
    Ptr<Managers::TimeManager> time = Managers::TimeManager::Create();
    Ptr<Application::VekGameStateHandler> game = Application::VekGameStateHandler::Create();
    game->OnLoadBefore();
    // the dialogs and the quests first, then the places; combining and the inventory between input and the exits, which go before the camera;
    // random numbers, timers and counters between the camera and the safe minigame, which goes
    // before the cut-scenes; the journal after them; the waypoints before the actions, the log
    // after them
    const Foundation::Rtti* expected[] = {
        &Managers::VekDialogManager::RTTI,       &Managers::VekQuestManager::RTTI,
        &VekLocationManager::RTTI,
        &Managers::VekPcManager::RTTI,           &Managers::VekInputManager::RTTI,
        &Managers::UserInteraction::RTTI,        &Managers::VekCombineManager::RTTI,
        &Managers::VekInventoryManager::RTTI,    &Managers::VekExitManager::RTTI,
        &Managers::VekCameraManager::RTTI,       &Managers::VekRandomNumberManager::RTTI,
        &Managers::VekTimerManager::RTTI,        &Managers::CounterManager::RTTI,
        &Managers::VekSafeMinigameManager::RTTI,
        &Managers::VekOffManager::RTTI,
        &Managers::VekCutsceneManager::RTTI,     &Managers::VekJournalManager::RTTI,
        &Managers::BehaviourScriptManager::RTTI,
        &Managers::WaypointManager::RTTI,        &Managers::ActionManager::RTTI,
        &Managers::LogManager::RTTI,
        &Managers::VekAnimScriptManager::RTTI,   &Managers::VekEffectsManager::RTTI,
        &VekLocationSetupManager::RTTI,
    };
    const int numExpected = int(sizeof(expected) / sizeof(expected[0]));
    const zArray<Ptr<Game::Manager>>& managers = game->GetGameManagers();
    ASSERT_EQ(numExpected, managers.Size());
    for (int i = 0; i < numExpected; i++)
    {
        SCOPED_TRACE(expected[i]->GetName().Get());
        EXPECT_TRUE(managers[i]->IsInstanceOf(*expected[i]));
        EXPECT_TRUE(managers[i]->IsActive()) << "attached to the game server";
    }
    EXPECT_TRUE(Managers::VekSafeMinigameManager::HasInstance());
    Game::Manager* camera = managers[6].get();
    game->OnLoadBefore();
    ASSERT_EQ(numExpected, game->GetGameManagers().Size()) << "a second load of one entry keeps them";
    EXPECT_EQ(camera, game->GetGameManagers()[6].get());
    for (int i = numExpected - 1; i >= 0; i--)
    {
        Game::Server::Instance()->RemoveManager(game->GetGameManagers()[i]);
    }
    EXPECT_EQ(0, input->GetNumInputHandlers()) << "the input manager's mouse went with it";
}
}
