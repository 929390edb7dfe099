#pragma once
// The game's application with its state "Game" the game's own handler: what the save slots, the
// chapter start and the quit look up. The caller owns the application (delete it in TearDown);
// the handler belongs to it.
#include "application/vekapp.h"
#include "application/vekgamestatehandler.h"

namespace gametest
{
inline Application::VekGameStateHandler* MakeGameApp(Application::VekApp*& app)
{
    app = new Application::VekApp();
    Ptr<Application::VekGameStateHandler> game = Application::VekGameStateHandler::Create();
    game->SetName("Game");
    app->AddStateHandler(game);
    return game;
}
}
