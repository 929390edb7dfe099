// The program's two waits a player notices: from the start to the main menu's first frame, and
// from "New game" to the first frame of the game.
//
// One iteration opens the application as the program opens it, on the built data folder, in a
// 1024 x 768 headless window of its own profile folder, and measures (manual time, wall clock):
// - Menu: Open up to the first drawn frame of the menu (the intro movie is content of its own
//   length and left out: the menu state is entered straight after Open);
// - NewGame: from entering the game state with a new game in the cottage to its first drawn
//   frame.
// The reference is the framework's own application with a plain menu state ("gui/mainmenu") and
// its game state, as the program ran before the game's own application: the ratios say what the
// game's managers, console, questions and pre-scan add. Goals: the menu under 1 s, the game
// under 2 s.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <string>
#include <vector>

#include "application/app.h"
#include "application/gamestatehandler.h"
#include "application/guistatehandler.h"
#include "application/vekapp.h"
#include "application/vekgamestatehandler.h"
#include "file/zfileserver2.h"
#include "foundation/factory.h"
#include "benchprogram.h"
#include "support/ratiomain.h"
#include "util/zcmdlineargs.h"

namespace
{
using Clock = std::chrono::steady_clock;

class GameApp : public Application::VekApp
{
public:
    void SetupFromProfile() override
    {
        zFileServer2::Instance()->SetAssign("home", BRINHOLT_DATA_DIR "/");
        VekApp::SetupFromProfile();
    }
};

class PlainApp : public Application::App
{
public:
    zString GetAppName() const override { return "Brinholt"; }
    void SetupFromProfile() override { zFileServer2::Instance()->SetAssign("home", BRINHOLT_DATA_DIR "/"); }
    void SetupStateHandlers() override
    {
        Application::GuiStateHandler* menu = Application::GuiStateHandler::Create();
        menu->SetName("MainScreen");
        menu->SetResourceName("gui/mainmenu");
        this->AddStateHandler(menu);
        Application::GameStateHandler* game = Application::GameStateHandler::Create();
        game->SetName("Game");
        game->SetExitState("MainScreen");
        this->AddStateHandler(game);
    }
};

using benchprogram::Frame;

template<class APP> void Run(benchmark::State& state, bool game)
{
    std::vector<const char*> words = {"bench", "-w", "1024", "-h", "768"};
    for (auto _ : state)
    {
        benchprogram::FreshProfile("program");
        APP* app = new APP;
        app->SetCmdLineArgs(zCmdLineArgs(int(words.size()), words.data()));
        const Clock::time_point start = Clock::now();
        if (!app->Open())
        {
            state.SkipWithError("the application did not open");
            delete app;
            break;
        }
        benchprogram::ToMainMenu(app);
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (game)
        {
            benchprogram::PrepareNewGame(app, "cottage");
            const Clock::time_point newGame = Clock::now();
            app->SetState("Game");
            Frame(app);
            seconds = std::chrono::duration<double>(Clock::now() - newGame).count();
        }
        state.SetIterationTime(seconds);
        // as the main loop ends: the current state is left first
        app->SetState("Exit");
        app->Close();
        delete app;
    }
}

void BM_Program_Menu(benchmark::State& state)
{
    Run<GameApp>(state, false);
}
void BM_Plain_Menu(benchmark::State& state)
{
    Run<PlainApp>(state, false);
}
void BM_Program_NewGame(benchmark::State& state)
{
    Run<GameApp>(state, true);
}
void BM_Plain_NewGame(benchmark::State& state)
{
    Run<PlainApp>(state, true);
}
}

BENCHMARK(BM_Program_Menu)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_Menu)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Program_NewGame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_NewGame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS(
    {"start to the menu's first frame", "BM_Program_Menu/iterations:3/manual_time",
     "BM_Plain_Menu/iterations:3/manual_time", benchratio::Slower, 1.5},
    {"\"New game\" to the game's first frame", "BM_Program_NewGame/iterations:3/manual_time",
     "BM_Plain_NewGame/iterations:3/manual_time", benchratio::Slower, 1.5})
