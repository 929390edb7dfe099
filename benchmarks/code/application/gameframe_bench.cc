// The program's frame while a player plays: the game's own application in the cottage and in the
// garden at 1024 x 768 on the software rasteriser, Tobin walking to and fro the whole time. Goal:
// 60 frames a second with the rasteriser on 8 threads (run with LP_NUM_THREADS=8).
//
// The application is opened as the program opens it, on the built data folder, in a headless
// window of its own profile folder; the intro movie stopped, the main menu's first frame, then a
// new game in the level, stepped until the level's screen has lightened. Each level is opened once:
// a fixed count of frames is measured after frames of warm-up (the rasteriser's first drawings,
// the camera's fade-in) that are not, a minute or two for both levels. One iteration is one pass
// of the main loop (the game state's frame and the application's), with the device drained after
// it so that the drawing is measured, not only its hand-over to the driver. Whenever Tobin stands,
// he is sent on to the next of two points a few steps apart; the counter "walking" is the share of
// measured frames in which he walked. items_per_second is the frame rate; "MedianMs" the median
// frame (less moved than the mean by another process's stalls); "ProcessCpu" the processor time
// of all threads of the process per frame (milliseconds), the rasteriser's included.
//
// Closing note (release build, LP_NUM_THREADS=8, the machine loaded 17 to 23 deep by other work,
// the two builds alternated, two runs each; a run of both levels took three minutes at that load):
// with the HUD's clear inventory area still drawn, the garden 93.8 and 75.7 ms a frame (process
// time 79.6 and 83.0 ms), the cottage 121 and 122 ms (98.0 and 92.9 ms); with it hidden, the
// garden 84.9 and 38.1 ms (70.0 and 73.9 ms), the cottage 116 and 74.1 ms (93.4 and 90.6 ms).
// At such a load the wall-clock figures say little of a quiet machine (the earlier 13.4 ms in the
// cottage and 18.4 ms in the garden were taken less loaded, and their frames partly undrawn while
// the intro movie still held the screen); the process time per frame is the steadier measure.
// Where the garden's frame goes, each step drained on its own (at the same load, per frame): the
// lit pass 16 ms, the unlit pass 11 and the sky 6.5, the fog 10, the full-screen post pass 10,
// the occlusion boxes 6, the shadow volumes 5, the HUD windows 3.5 (0.8 with the clear area
// hidden), the characters 2. Tobin walked in 92 to 97 % of the frames.
// The fog drawn with the unlit and lit passes instead of a phase of its own (release build,
// LP_NUM_THREADS=8, load 13 to 20, alternated, four runs before and four after, of which the
// last two skipped the fog's arithmetic where there is none): process time per frame in the
// garden 80.7, 74.9, 73.1 and 86.9 ms before, 85.1, 81.2, 80.9 and 72.2 after; in the cottage
// 97.7, 93.8, 96.6 and 100.7 before, 111.5, 111.8, 107.8 and 111.4 after.
// The garden gains nothing the noise does not hide and the cottage, which has no fog, loses
// about a tenth: every fragment of both passes, the unlit pass's overdrawn ones among them,
// carries the world position and the fog's test, where the phase shaded only what was visible
// once. The phase stays.
// On the machine nearly quiet (load 3 to 4, three runs of both levels, the release build of the
// merged game): the cottage 10.7, 13.7 and 14.5 ms a frame (93.7, 73.3 and 69.2 frames a second,
// process time 62.6 to 64.3 ms), the garden 9.5, 10.5 and 12.1 ms (105, 94.8 and 82.6 frames a
// second, 52.0 to 54.2 ms): both hold the goal of 60; Tobin walked in 99 % of the frames.
#include <benchmark/benchmark.h>

#include <ctime>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "application/statehandler.h"
#include "application/vekapp.h"
#include "attr/frameworkattributes.h"
#include "benchprogram.h"
#include "file/zfileserver2.h"
#include "game/entity.h"
#include "gfx2/zd3d9server.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/setupmanager.h"
#include "message/movegoto.h"
#include "support/gpufence.h"
#include "util/zcmdlineargs.h"

namespace
{
class GameApp : public Application::VekApp
{
public:
    void SetupFromProfile() override
    {
        zFileServer2::Instance()->SetAssign("home", BRINHOLT_DATA_DIR "/");
        VekApp::SetupFromProfile();
    }
};

using benchprogram::Step;

// frames played before measuring (the rasteriser compiles its shader variants as they are first
// drawn) and frames measured, some ten seconds of play a level
constexpr int WarmUpFrames = 120;
constexpr int MeasuredFrames = 600;

Game::Entity* Tobin()
{
    return Managers::VekPcManager::HasInstance() ? Managers::VekPcManager::Instance()->GetPcEntity() : nullptr;
}

bool Fading()
{
    return Managers::VekCameraManager::HasInstance() && Managers::VekCameraManager::Instance()->IsFading();
}

// the program in the level, its screen lightened; null when it did not get there
GameApp* OpenIn(const char* level)
{
    static std::vector<const char*> words = {"bench", "-w", "1024", "-h", "768"};
    benchprogram::FreshProfile("gameframe");
    GameApp* app = new GameApp;
    app->SetCmdLineArgs(zCmdLineArgs(int(words.size()), words.data()));
    if (!app->Open())
    {
        delete app;
        return nullptr;
    }
    benchprogram::ToMainMenu(app);
    benchprogram::PrepareNewGame(app, level);
    app->SetState("Game");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline)
    {
        Step(app);
        if ((app->GetCurrentState() == "Game") && (Managers::SetupManager::Instance()->GetCurrentLevel() == level) &&
            Tobin() && Managers::VekCameraManager::HasInstance() && !Fading())
        {
            return app;
        }
    }
    return app;
}

double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1.0e6;
}

void Play(benchmark::State& state, const char* level)
{
    GameApp* app = OpenIn(level);
    if (!app || !Tobin() || (Managers::SetupManager::Instance()->GetCurrentLevel() != level))
    {
        state.SkipWithError("the program did not arrive in the level");
        if (app)
        {
            app->SetState("Exit");
            app->Close();
            delete app;
        }
        return;
    }
    zD3D9Server* gfx = zD3D9Server::Instance();
    // to and fro between where he stands and a point a few steps off
    const vector3 start = Tobin()->GetMatrix44(Attr::Transform).translation();
    const vector3 points[2] = {start + vector3(1.5f, 0.0f, 1.5f), start};
    int next = 0;
    // one frame of play: Tobin sent on whenever he stands, the main loop's pass, the drawing waited
    // for; gives the processor time this thread spun waiting
    auto frame = [&]() {
        Game::Entity* tobin = Tobin();
        if (tobin && !tobin->GetBool(Attr::Moving))
        {
            Ptr<Message::MoveGoto> go = Message::MoveGoto::Create();
            go->SetPosition(points[next]);
            go->SetDistance(0.3f);
            tobin->HandleMessage(go);
            next = 1 - next;
        }
        Step(app);
        const double waitStart = ThreadCpuMs();
        benchsupport::WaitForDevice(gfx);
        return ThreadCpuMs() - waitStart;
    };
    // the first frames build the rasteriser's shader variants and fill the caches, and the camera's
    // fade-in, whenever it starts, is drawn over the screen: neither is measured
    const auto warmUpEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int i = 0; (i < WarmUpFrames) || (Fading() && (std::chrono::steady_clock::now() < warmUpEnd)); ++i)
    {
        frame();
    }
    int walking = 0;
    std::vector<double> frameMs;
    frameMs.reserve(MeasuredFrames);
    const std::clock_t cpuStart = std::clock();
    double waitCpu = 0.0;
    for (auto _ : state)
    {
        const auto frameStart = std::chrono::steady_clock::now();
        waitCpu += frame();
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count());
        walking += (Tobin() && Tobin()->GetBool(Attr::Moving)) ? 1 : 0;
    }
    const std::clock_t cpuEnd = std::clock();
    state.SetItemsProcessed(state.iterations());
    state.counters["ProcessCpu"] =
        (1000.0 * double(cpuEnd - cpuStart) / double(CLOCKS_PER_SEC) - waitCpu) / double(state.iterations());
    // the median frame: a loaded machine's stalls move the mean far more than the middle
    std::nth_element(frameMs.begin(), frameMs.begin() + frameMs.size() / 2, frameMs.end());
    state.counters["MedianMs"] = frameMs.empty() ? 0.0 : frameMs[frameMs.size() / 2];
    state.counters["walking"] = double(walking) / double(state.iterations());
    app->SetState("Exit");
    app->Close();
    delete app;
}

void BM_GameFrame_Cottage(benchmark::State& state)
{
    Play(state, "cottage");
}
void BM_GameFrame_Garden(benchmark::State& state)
{
    Play(state, "garden");
}
}

// wall-clock time: the drawing runs on the rasteriser's threads, not in this thread's CPU time. A
// fixed count of frames: each call opens the program and loads the level, so the library's search
// for a count (a call per guess) would load it again and again.
BENCHMARK(BM_GameFrame_Cottage)->Unit(benchmark::kMillisecond)->Iterations(MeasuredFrames)->UseRealTime();
BENCHMARK(BM_GameFrame_Garden)->Unit(benchmark::kMillisecond)->Iterations(MeasuredFrames)->UseRealTime();

BENCHMARK_MAIN();
