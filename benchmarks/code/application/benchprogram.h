#pragma once
// What the program's benchmarks share: a fresh profile folder for each start and one drawn frame.
#include <stdlib.h>

#include <string>

#include "application/app.h"
#include "application/gamestatehandler.h"
#include "application/statehandler.h"
#include "platform/sys/sysfolders.h"

namespace benchprogram
{
// a fresh profile folder (named after the benchmark) for each run, so every start is a first start
inline void FreshProfile(const char* name)
{
    static int run = 0;
    const std::string folder = platform::GetUserFolder(platform::UserFolder::State) + "/brinholt-bench-" + name +
                               "-" + std::to_string(run++);
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
}

// one drawn frame of the current state
inline void Frame(Application::App* app)
{
    Application::StateHandler* handler = app->FindStateHandlerByName(app->GetCurrentState());
    handler->OnFrame();
}

// the "Game" state set for a new game in the level, as the menu's "New game" sets it
inline void PrepareNewGame(Application::App* app, const char* level)
{
    auto* handler = static_cast<Application::GameStateHandler*>(app->FindStateHandlerByName("Game"));
    handler->SetSetupMode(Application::GameStateHandler::NewGame);
    handler->SetLevelName(level);
}
}
