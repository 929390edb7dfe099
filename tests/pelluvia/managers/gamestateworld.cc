/*
 * Provides a recording game state and the fixture that runs it inside an application. On entry in
 * LoadLevel mode the state sets up the world between two load hooks, and on leaving it cleans the
 * world up, logging each step as text in events. In between, each frame runs the next function of
 * a list until the list is used up. The fixture adds the save-game and layer managers to the level
 * world and offers helpers to read and change what a save should preserve.
 */
#include "gamestateworld.h"

#include <algorithm>
#include <filesystem>

#include "attr/attrid.h"
#include "file/zfileserver2.h"
#include "loader/userprofile.h"
#include "managers/enventitymanager.h"
#include "managers/globalattrsmanager.h"

FOUNDATION_IMPLEMENT_CLASS(gamestatetest::RecordingGameState, "gamestatetest::RecordingGameState",
                           Application::GameStateHandler);

namespace gamestatetest
{
void LeaveWorld()
{
    Managers::SetupManager::Instance()->CleanupWorld();
    // the game state removes the level-bound environment-entity manager when it is left and
    // attaches one when it is entered: the manager starts every world's shared entity afresh
    Ptr<Managers::EnvEntityManager> envEntities = Managers::EnvEntityManager::Instance();
    // The local reference keeps the manager alive while it is off the server, so the same object
    // is attached again.
    Game::Server::Instance()->RemoveManager(envEntities);
    Game::Server::Instance()->AttachManager(envEntities);
}

void RecordingGameState::OnStateEnter(const zString& prevState)
{
    // Logged before the load, and before the level name is cleared at the end.
    this->events.push_back("enter " + std::to_string(this->GetSetupMode()) + " " + this->GetLevelName().Get());
    // In the other modes no world is set up here and neither load hook runs.
    if (LoadLevel == this->GetSetupMode())
    {
        Loader::Server* loader = Loader::Server::Instance();
        Managers::SetupManager* setup = Managers::SetupManager::Instance();
        loader->OpenProgressIndicator();
        loader->ProgressStep("On Load Before...");
        // Must come before the hook and SetupWorld: OnLoadBefore logs the current level. The
        // progress text is set ahead of each hook for the same reason, so level "cottage" gives
        // "OnLoadBefore cottage On Load Before...".
        setup->SetCurrentLevel(this->GetLevelName());
        this->OnLoadBefore();
        loader->ProgressStep("Setup World...");
        setup->SetupWorld();
        loader->ProgressStep("On Load After...");
        this->OnLoadAfter();
        loader->CloseProgressIndicator();
    }
    // Cleared so that the name does not carry over into the next entry.
    this->SetLevelName("");
    Application::StateHandler::OnStateEnter(prevState);
}

void RecordingGameState::OnStateLeave(const zString& nextState)
{
    this->events.push_back(std::string("leave ") + nextState.Get());
    // An open navigation server is taken as the sign that a world stands; without one there is
    // nothing to clean up.
    if (Navigation::Server::Instance()->IsOpen())
    {
        LeaveWorld();
    }
    Application::StateHandler::OnStateLeave(nextState);
}

zString RecordingGameState::OnFrame()
{
    // With two functions in the list, the first two calls run them and the third returns "Exit";
    // an empty list exits at once. What a function returns is passed on as the state's own result.
    if (this->numFramesRun >= static_cast<int>(this->frames.size()))
    {
        return "Exit";
    }
    return this->frames[this->numFramesRun++]();
}

void RecordingGameState::OnLoadBefore()
{
    this->events.push_back(std::string("OnLoadBefore ") + Managers::SetupManager::Instance()->GetCurrentLevel().Get() +
                           " " + Loader::Server::Instance()->GetProgressText().Get());
}

void RecordingGameState::OnLoadAfter()
{
    // Records whether the game was already running when the hook was called.
    this->events.push_back(std::string("OnLoadAfter ") + (Game::Server::Instance()->IsStarted() ? "started" : "stopped") +
                           " " + Loader::Server::Instance()->GetProgressText().Get());
}

void GameStateWorldTest::SetUp()
{
    loadertest::LevelWorldTest::SetUp();
    // A fatal failure in the base only ends the base's own SetUp, so it is checked here before the
    // game server is used.
    if (this->HasFatalFailure())
    {
        return;
    }
    this->saveGames = Managers::SaveGameManager::Create();
    this->layers = Managers::LayerManager::Create();
    this->game->AttachManager(this->saveGames);
    this->game->AttachManager(this->layers);

    this->app = this->CreateApp();
    this->gameState = RecordingGameState::Create();
    this->gameState->SetName("Game");
    this->app->AddStateHandler(this->gameState);
}

void GameStateWorldTest::TearDown()
{
    // a world still standing goes with the world fixture's clean-up, which saves it through the
    // managers attached here
    if (this->app)
    {
        delete this->app;
        this->app = nullptr;
    }
    this->gameState = 0;
    loadertest::LevelWorldTest::TearDown();
    this->layers = 0;
    this->saveGames = 0;
}

int GameStateWorldTest::BellRings()
{
    return Managers::GlobalAttrsManager::Instance()->GetAttr(Attr::AttrId("BellRings")).GetInt();
}

void GameStateWorldTest::SetBellRings(int n)
{
    Managers::GlobalAttrsManager::Instance()->SetAttr(Attr::Attribute(Attr::AttrId("BellRings"), n));
}

std::string GameStateWorldTest::SavePath(const char* saveName) const
{
    // Resolves the engine's path names, so that tests can open the file with standard calls.
    return zFileServer2::Instance()->ManglePath(this->loader->GetUserProfile()->GetSaveGamePath(saveName)).Get();
}

std::vector<std::string> GameStateWorldTest::SaveFiles() const
{
    const std::string dir =
        zFileServer2::Instance()->ManglePath(this->loader->GetUserProfile()->GetSaveGameDirectory()).Get();
    std::vector<std::string> names;
    // Before the first save there may be no directory, and iterating over a missing one would
    // throw.
    if (!std::filesystem::is_directory(dir))
    {
        return names;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir))
    {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, so the names are sorted to compare reliably.
    std::sort(names.begin(), names.end());
    return names;
}
}
