#pragma once
// What the program's benchmarks share: a fresh profile folder for each start, one drawn frame,
// the way from the intro movie to the main menu, one pass of the main loop, the process's
// processor time.
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "application/app.h"
#include "application/gamestatehandler.h"
#include "application/statehandler.h"
#include "foundation/ptr.h"
#include "platform/sys/sysfolders.h"
#include "video/zvideoserver.h"

namespace benchprogram
{
// a fresh profile folder (named after the benchmark and the process) for each run, so every start
// is a first start: a later process, or another one at the same time, does not find the last one's
inline void FreshProfile(const char* name)
{
    static int run = 0;
    const std::string folder = platform::GetUserFolder(platform::UserFolder::State) + "/brinholt-bench-" + name +
                               "-" + std::to_string(getpid()) + "-" + std::to_string(run++);
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
}

// one drawn frame of the current state
inline void Frame(Application::App* app)
{
    Application::StateHandler* handler = app->FindStateHandlerByName(app->GetCurrentState());
    handler->OnFrame();
}

// from the opened program's intro movie to the main menu's first frame. The movie is stopped as
// the player's Escape stops it: left playing, it would hold the screen (no frame is drawn while a
// movie plays) through the states that follow until it ends, some seconds later.
inline void ToMainMenu(Application::App* app)
{
    if (zVideoServer::HasInstance() && zVideoServer::Instance()->IsPlaying())
    {
        zVideoServer::Instance()->Stop();
    }
    app->SetState("MainScreen");
    Frame(app);
}

// one pass of the main loop, as Run makes it: the current state's frame, the application's, then
// the state asked for
inline void Step(Application::App* app)
{
    Application::StateHandler* handler = app->FindStateHandlerByName(app->GetCurrentState());
    Ptr<Application::StateHandler> holder(handler);
    const zString next = handler->OnFrame();
    app->OnFrame();
    if (app->GetRequestedState().IsValid())
    {
        app->SetState(app->GetRequestedState());
    }
    else if (next != handler->GetName())
    {
        app->SetState(next);
    }
}

// milliseconds of processor time of every thread of the process (the rasteriser's too)
inline double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1.0e6;
}

// the "Game" state set for a new game in the level, as the menu's "New game" sets it
inline void PrepareNewGame(Application::App* app, const char* level)
{
    auto* handler = static_cast<Application::GameStateHandler*>(app->FindStateHandlerByName("Game"));
    handler->SetSetupMode(Application::GameStateHandler::NewGame);
    handler->SetLevelName(level);
}
}
