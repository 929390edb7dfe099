// What the loading screen costs a player: "New game" to the first frame of the cottage, once
// behind the footprints (a frame drawn after every loading step) and once behind a screen that
// draws nothing. The difference is the drawing's share of the wait; the counter "frames" is the
// loading screen's frames per load.
//
// One iteration opens the application as the program opens it, on the built data folder, in a
// 1024 x 768 headless window of its own profile folder, enters the main menu, then measures (manual
// time, wall clock) entering the game state with a new game in the cottage up to its first drawn
// frame. Goal: the footprints add at most a fifth to the load.
//
// Closing note (debug build, 1024 x 768 on the software rasteriser with two threads, a shared
// machine): 80 frames a load; 2850 ms with the footprints against 2542 ms without, wall clock, so
// the drawing is about a ninth of the wait (some 4 ms a frame); in CPU time, which counts the
// rasteriser's threads, the whole iteration is 1.56x, over the goal: the frames are full-screen
// redraws, cheap on a graphics card and dear on the software rasteriser.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <string>
#include <vector>

#include "application/gamestatehandler.h"
#include "application/vekapp.h"
#include "file/zfileserver2.h"
#include "loader/vekserver.h"
#include "benchprogram.h"
#include "support/ratiomain.h"
#include "ui/loadingscreenwindow.h"
#include "util/zcmdlineargs.h"

namespace
{
using Clock = std::chrono::steady_clock;

// the frames the loading screen drew in the current load
int FramesDrawn = 0;

class CountingScreen : public UI::LoadingScreenWindow
{
public:
    explicit CountingScreen(bool draw) :
        draw(draw)
    {
    }
    bool Render() override
    {
        FramesDrawn++;
        return this->draw ? UI::LoadingScreenWindow::Render() : false;
    }

private:
    bool draw;
};

class BenchLoaderServer : public Loader::VekServer
{
public:
    explicit BenchLoaderServer(bool draw) :
        draw(draw)
    {
    }
    UI::ProgressBarWindow* CreateProgressWindow() const override
    {
        return new CountingScreen(this->draw);
    }

private:
    bool draw;
};

class BenchApp : public Application::VekApp
{
public:
    explicit BenchApp(bool draw) :
        draw(draw)
    {
    }
    void SetupFromProfile() override
    {
        zFileServer2::Instance()->SetAssign("home", BRINHOLT_DATA_DIR "/");
        VekApp::SetupFromProfile();
    }
    Loader::Server* CreateLoaderServer() const override
    {
        return new BenchLoaderServer(this->draw);
    }

private:
    bool draw;
};

using benchprogram::Frame;

void Run(benchmark::State& state, bool draw)
{
    std::vector<const char*> words = {"bench", "-w", "1024", "-h", "768"};
    int frames = 0;
    for (auto _ : state)
    {
        benchprogram::FreshProfile("loading");
        BenchApp* app = new BenchApp(draw);
        app->SetCmdLineArgs(zCmdLineArgs(int(words.size()), words.data()));
        if (!app->Open())
        {
            state.SkipWithError("the application did not open");
            delete app;
            break;
        }
        app->SetState("MainScreen");
        Frame(app);
        benchprogram::PrepareNewGame(app, "cottage");
        FramesDrawn = 0;
        const Clock::time_point start = Clock::now();
        app->SetState("Game");
        Frame(app);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        frames = FramesDrawn;
        app->SetState("Exit");
        app->Close();
        delete app;
    }
    state.counters["frames"] = frames;
}

void BM_Cottage_WithLoadingScreen(benchmark::State& state)
{
    Run(state, true);
}
void BM_Cottage_WithoutLoadingScreen(benchmark::State& state)
{
    Run(state, false);
}
}

BENCHMARK(BM_Cottage_WithLoadingScreen)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cottage_WithoutLoadingScreen)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS({"the cottage's load behind the footprints",
                                     "BM_Cottage_WithLoadingScreen/iterations:3/manual_time",
                                     "BM_Cottage_WithoutLoadingScreen/iterations:3/manual_time", benchratio::Slower,
                                     1.2})
