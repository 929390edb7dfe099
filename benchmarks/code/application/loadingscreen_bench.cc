// What the loading screen costs a player: "New game" to the first frame of the cottage, once
// behind the footprints and once behind a screen that draws nothing. The difference is the
// drawing's share of the wait.
//
// One iteration opens the application as the program opens it, on the built data folder, in a
// 1024 x 768 headless window of its own profile folder, enters the main menu, then measures (manual
// time, wall clock) entering the game state with a new game in the cottage up to its first drawn
// frame. Goal: the footprints add at most a fifth to the iteration's CPU time. Counters, per load:
// "steps" the loading steps, "frames" the frames the screen drew, "screenMs" and "screenCpuMs"
// the wall and process time of its steps (the rasteriser's threads counted), "firstCpuMs" that
// of its first step, "loadCpuMs" the process time of the whole load.
//
// Closing note (release build, 1024 x 768 on the software rasteriser with two threads, a machine
// loaded some 18 deep by other work, medians of 3 repetitions): a frame after every step drew 81
// frames a load, its steps took 998 ms wall and 816 ms of process time, the load 1580 ms against
// 739 ms of process time; the iteration's CPU 1758 ms against 1481 ms, 1.19x. A frame only when the
// footprints shown change draws 21: the steps take 394 ms wall and 281 ms of process time (22 ms
// for the first frame, which compiles the rasteriser's shaders), the load 1041 ms against 587 ms;
// the iteration's CPU 1622 ms against 1426 ms, 1.14x. What stays is the full render path (scene
// target, full-screen copy, interface pass) drawn for a screen of interface only.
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
using benchprogram::ProcessCpuMs;

// the loading screen's steps and drawn frames in the current load, and the wall and process
// time its steps took
struct ScreenCost
{
    int steps = 0;
    int frames = 0;
    double wallMs = 0.0;
    double cpuMs = 0.0;
    double firstCpuMs = 0.0;  // the first step's, which draws the screen's first frame
};
ScreenCost Cost;

class CountingScreen : public UI::LoadingScreenWindow
{
public:
    explicit CountingScreen(bool draw) :
        draw(draw)
    {
    }
    bool Render() override
    {
        Cost.steps++;
        const Clock::time_point start = Clock::now();
        const double cpuStart = ProcessCpuMs();
        const bool drawn = this->draw ? UI::LoadingScreenWindow::Render() : false;
        const double cpu = ProcessCpuMs() - cpuStart;
        Cost.cpuMs += cpu;
        Cost.firstCpuMs += (Cost.steps == 1) ? cpu : 0.0;
        Cost.wallMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        Cost.frames += drawn ? 1 : 0;
        return drawn;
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
    ScreenCost sum;
    double loadCpuMs = 0.0;
    int loads = 0;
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
        benchprogram::ToMainMenu(app);
        benchprogram::PrepareNewGame(app, "cottage");
        Cost = ScreenCost();
        const Clock::time_point start = Clock::now();
        const double cpuStart = ProcessCpuMs();
        app->SetState("Game");
        Frame(app);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        loadCpuMs += ProcessCpuMs() - cpuStart;
        sum.steps += Cost.steps;
        sum.frames += Cost.frames;
        sum.wallMs += Cost.wallMs;
        sum.cpuMs += Cost.cpuMs;
        sum.firstCpuMs += Cost.firstCpuMs;
        loads++;
        app->SetState("Exit");
        app->Close();
        delete app;
    }
    if (loads > 0)
    {
        state.counters["steps"] = double(sum.steps) / loads;
        state.counters["frames"] = double(sum.frames) / loads;
        state.counters["screenMs"] = sum.wallMs / loads;
        state.counters["screenCpuMs"] = sum.cpuMs / loads;
        state.counters["firstCpuMs"] = sum.firstCpuMs / loads;
        state.counters["loadCpuMs"] = loadCpuMs / loads;
    }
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
