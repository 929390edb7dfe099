#include "application/vekgamestatehandler.h"

#include "application/app.h"
#include "application/vekapp.h"
#include "game/server.h"
#include "managers/anim/vekanimscriptmanager.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/effects/vekeffectsmanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/location/veklocationmanager.h"
#include "managers/location/veklocationsetupmanager.h"
#include "managers/minigame/veksafeminigamemanager.h"
#include "managers/player/vekexitmanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/player/waypointmanager.h"
#include "managers/setupmanager.h"
#include "managers/story/actionmanager.h"
#include "managers/story/vekdialogmanager.h"
#include "managers/story/vekjournalmanager.h"
#include "managers/story/vekoffmanager.h"
#include "managers/story/vekquestmanager.h"
#include "managers/variables/countermanager.h"
#include "managers/variables/vekrandomnumbermanager.h"
#include "managers/variables/vektimermanager.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Application::VekGameStateHandler, "Application::VekGameStateHandler",
                           Application::GameStateHandler);

namespace
{
const char* const StateProfilerNames[] = {"profVEK.State.OnFrame", "profVEK.State.EvaluateTransitions"};
const char* const GameStateName = "Game";
}

namespace Application
{
//------------------------------------------------------------------------------
VekGameStateHandler::VekGameStateHandler() :
    startFlag(false)
{
    this->InitStateProfilers();
    // the state machines and actions write their traces there
    if (!UI::Console::HasInstance())
    {
        this->console = UI::Console::Create();
    }
}

VekGameStateHandler::~VekGameStateHandler()
{
}

void VekGameStateHandler::InitStateProfilers()
{
    for (int i = 0; i < NumStateProfilers; i++)
    {
        this->stateProfilers[i].Initialize(StateProfilerNames[i]);
    }
}

//------------------------------------------------------------------------------
VekGameStateHandler* VekGameStateHandler::FindGameState()
{
    if (!App::HasInstance())
    {
        return 0;
    }
    StateHandler* handler = App::Instance()->FindStateHandlerByName(GameStateName);
    if ((0 == handler) || !handler->IsA(VekGameStateHandler::RTTI))
    {
        return 0;
    }
    return static_cast<VekGameStateHandler*>(handler);
}

zProfiler* VekGameStateHandler::FindStateProfiler(StateProfiler which)
{
    VekGameStateHandler* game = FindGameState();
    return game ? &game->stateProfilers[which] : 0;
}

//------------------------------------------------------------------------------
void VekGameStateHandler::AttachGameManager(Game::Manager* manager)
{
    this->gameManagers.Append(manager);
    Game::Server::Instance()->AttachManager(manager);
}

//------------------------------------------------------------------------------
//  Called before every level load of a game; the managers are made for the
//  game, on the first. The order is the game's: a manager's frame, load and
//  save run after those attached before it.
//------------------------------------------------------------------------------
void VekGameStateHandler::OnLoadBefore()
{
    GameStateHandler::OnLoadBefore();
    // the chapter of the level about to load: the location set-ups of its group apply as it starts
    if (VekApp::HasInstance())
    {
        VekApp::Instance()->SetCurrentLevel(Managers::SetupManager::Instance()->GetCurrentLevel());
    }
    if (!this->gameManagers.IsEmpty())
    {
        return;
    }
    this->AttachGameManager(Managers::VekDialogManager::Create());
    this->AttachGameManager(Managers::VekQuestManager::Create());
    this->AttachGameManager(VekLocationManager::Create());
    this->AttachGameManager(Managers::VekPcManager::Create());
    this->AttachGameManager(Managers::VekInputManager::Create());
    this->AttachGameManager(Managers::UserInteraction::Create());
    this->AttachGameManager(Managers::VekCombineManager::Create());
    this->AttachGameManager(Managers::VekInventoryManager::Create());
    this->AttachGameManager(Managers::VekExitManager::Create());
    this->AttachGameManager(Managers::VekCameraManager::Create());
    this->AttachGameManager(Managers::VekRandomNumberManager::Create());
    this->AttachGameManager(Managers::VekTimerManager::Create());
    this->AttachGameManager(Managers::CounterManager::Create());
    this->AttachGameManager(Managers::VekSafeMinigameManager::Create());
    this->AttachGameManager(Managers::VekOffManager::Create());
    this->AttachGameManager(Managers::VekCutsceneManager::Create());
    this->AttachGameManager(Managers::VekJournalManager::Create());
    this->AttachGameManager(Managers::BehaviourScriptManager::Create());
    this->AttachGameManager(Managers::WaypointManager::Create());
    this->AttachGameManager(Managers::ActionManager::Create());
    // log goes before the animation scripts
    this->AttachGameManager(Managers::VekAnimScriptManager::Create());
    this->AttachGameManager(Managers::VekEffectsManager::Create());
    this->AttachGameManager(VekLocationSetupManager::Create());
}

void VekGameStateHandler::QuitToMainScreen()
{
    VekApp* app = VekApp::HasInstance() ? VekApp::Instance() : 0;
    if (app)
    {
        app->SetGameOver(true);
    }
    App* application = App::Instance();
    application->RequestState(application->FindStateHandlerByName("MainScreen") ? "MainScreen" : "Exit");
}

void VekGameStateHandler::OnStateLeave(const zString& nextState)
{
    GameStateHandler::OnStateLeave(nextState);
    Game::Server* gameServer = Game::Server::Instance();
    for (int i = this->gameManagers.Size() - 1; i >= 0; i--)
    {
        gameServer->RemoveManager(this->gameManagers[i]);
    }
    this->gameManagers.Clear();
}
}
