// The game state handler's part the state machines use: its two profilers, published as
// statistics variables, and the console it makes when there is none; and the game managers it
// attaches before the first level, in the game's order.
#include "application/vekgamestatehandler.h"

#include <gtest/gtest.h>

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
#include "managers/timemanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/minigame/veksafeminigamemanager.h"
#include "input2/inputserver.h"
#include "managers/player/vekexitmanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/player/waypointmanager.h"
#include "managers/story/actionmanager.h"
#include "managers/variables/countermanager.h"
#include "managers/variables/vekrandomnumbermanager.h"
#include "managers/variables/vektimermanager.h"

namespace
{
class VekGameStateHandlerTest : public gametest::GameWorldTest
{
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

TEST_F(VekGameStateHandlerTest, ItAttachesTheGameManagersOnceInTheGamesOrder)
{
    // the input manager takes the mouse from it
    Ptr<Input2::InputServer> input = Input2::InputServer::Create();
    // the cut-scene manager attaches its time source to it
    Ptr<Managers::TimeManager> time = Managers::TimeManager::Create();
    Ptr<Application::VekGameStateHandler> game = Application::VekGameStateHandler::Create();
    game->OnLoadBefore();
    // combining and the inventory between input and the exits, which go before the camera;
    // random numbers, timers and counters between the camera and the safe minigame, which goes
    // before the cut-scenes; the waypoints before the actions
    const Foundation::Rtti* expected[] = {
        &Managers::VekPcManager::RTTI,           &Managers::VekInputManager::RTTI,
        &Managers::UserInteraction::RTTI,        &Managers::VekCombineManager::RTTI,
        &Managers::VekInventoryManager::RTTI,    &Managers::VekExitManager::RTTI,
        &Managers::VekCameraManager::RTTI,       &Managers::VekRandomNumberManager::RTTI,
        &Managers::VekTimerManager::RTTI,        &Managers::CounterManager::RTTI,
        &Managers::VekSafeMinigameManager::RTTI,
        &Managers::VekCutsceneManager::RTTI,     &Managers::BehaviourScriptManager::RTTI,
        &Managers::WaypointManager::RTTI,        &Managers::ActionManager::RTTI,
        &Managers::VekAnimScriptManager::RTTI,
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
    Game::Manager* camera = managers[5].get();
    game->OnLoadBefore();
    ASSERT_EQ(numExpected, game->GetGameManagers().Size()) << "the next level keeps them";
    EXPECT_EQ(camera, game->GetGameManagers()[5].get());
    for (int i = numExpected - 1; i >= 0; i--)
    {
        Game::Server::Instance()->RemoveManager(game->GetGameManagers()[i]);
    }
    EXPECT_EQ(0, input->GetNumInputHandlers()) << "the input manager's mouse went with it";
}
}
