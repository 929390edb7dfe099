// The game frame in the sample's cottage.
//
// The framework's application is opened as the program opens it, on the built data folder, in a
// 1024 x 768 headless window, and enters the game state with a new game in the cottage. One
// iteration is one game frame (time, video, input, script, audio, navigation, the game server's
// managers and entities, effects, the level drawn through the render path and presented), with
// the device drained after it so that the drawing is measured, not only its hand-over to the
// driver. items_per_second is the frame rate.
//
// The counters are the frame's own profile: the mean over the measured frames of each of the 23
// statistics values the game state publishes ("profPellu.Frame..." in "/sys/var", milliseconds;
// the names' "profPellu." and trailing blanks are left out here), and of the managers' own steps
// published below "profPellu.Frame.Game.OnFrame". "profPellu.Frame.PostEffects" is published but
// measured by no step of this frame: it stays 0.
//
// "ProcessCpu" is the processor time all threads of the process spend per frame (milliseconds),
// the software rasteriser's threads included, less what the wait for the device spins away. On a
// machine shared with other work the wall-clock frame follows the share of the processors the
// process gets; this figure does not, so a change to the drawing is best judged by it.
#include <benchmark/benchmark.h>

#include <ctime>
#include <time.h>

#include <string>
#include <vector>

#include "application/app.h"
#include "application/gamestatehandler.h"
#include "file/zfileserver2.h"
#include "gfx2/zd3d9server.h"
#include "kernel/zenv.h"
#include "kernel/zkernelserver.h"
#include "managers/setupmanager.h"
#include "support/gpufence.h"
#include "util/zcmdlineargs.h"

namespace
{
// the game state publishes its frame's profile as 23 values of "/sys/var" named thus; the
// managers measure steps of their own below them ("profPellu.Frame.Game.OnFrame.<manager>...")
const char* const FramePrefix = "profPellu.Frame";
constexpr int NumFrameValues = 23;

// the framework's application on the built data folder, its own profile folder below the
// user's data folder
class BenchApp : public Application::App
{
public:
    zString GetAppName() const override { return "BrinholtBench"; }
    void SetupFromProfile() override { zFileServer2::Instance()->SetAssign("home", BRINHOLT_DATA_DIR "/"); }
};

struct Cottage
{
    Cottage()
    {
        this->app = new BenchApp;
        this->app->SetCmdLineArgs(zCmdLineArgs(int(this->words.size()), this->words.data()));
        this->opened = this->app->Open();
        if (!this->opened)
        {
            return;
        }
        this->game = Application::GameStateHandler::Create();
        this->game->SetName("Game");
        this->game->SetSetupMode(Application::GameStateHandler::NewGame);
        this->game->SetLevelName("cottage");
        this->app->AddStateHandler(this->game);
        this->app->SetState("Game");
    }

    std::vector<const char*> words = {"bench", "-w", "1024", "-h", "768"};
    BenchApp* app = nullptr;
    Application::GameStateHandler* game = nullptr;
    bool opened = false;
};

// milliseconds of processor time of the calling thread
double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1.0e6;
}

Cottage& World()
{
    // left open at the end: the process ends with the benchmark
    static Cottage* world = new Cottage;
    return *world;
}

void GameFrame(benchmark::State& state)
{
    Cottage& world = World();
    if (!world.opened || Managers::SetupManager::Instance()->GetCurrentLevel() != "cottage")
    {
        state.SkipWithError("the cottage could not be loaded");
        return;
    }
    std::vector<zEnv*> values;
    const std::string prefix(FramePrefix);
    zRoot* vars = zKernelServer::Instance()->Lookup("/sys/var");
    for (zRoot* v = vars ? vars->GetHead() : nullptr; v; v = v->GetSucc())
    {
        if (std::string(v->GetName()).rfind(prefix, 0) == 0)
        {
            values.push_back(static_cast<zEnv*>(v));
        }
    }
    if (int(values.size()) < NumFrameValues)
    {
        state.SkipWithError("the game state did not publish its 23 frame values");
        return;
    }
    zD3D9Server* gfx = zD3D9Server::Instance();
    // a few frames first: the first ones load the textures and effects the view needs
    for (int i = 0; i < 10; i++)
    {
        world.game->OnFrame();
    }

    std::vector<double> sums(values.size(), 0.0);
    // clock() counts the processor time of every thread of the process
    const std::clock_t cpuStart = std::clock();
    double waitCpu = 0.0;
    for (auto _ : state)
    {
        world.game->OnFrame();
        const double waitStart = ThreadCpuMs();
        benchsupport::WaitForDevice(gfx);
        waitCpu += ThreadCpuMs() - waitStart;
        for (size_t i = 0; i < values.size(); i++)
        {
            sums[i] += values[i]->GetF();
        }
    }
    const std::clock_t cpuEnd = std::clock();
    state.SetItemsProcessed(state.iterations());
    state.counters["ProcessCpu"] =
        (1000.0 * double(cpuEnd - cpuStart) / double(CLOCKS_PER_SEC) - waitCpu) / double(state.iterations());
    for (size_t i = 0; i < values.size(); i++)
    {
        std::string name(values[i]->GetName() + std::string("profPellu.").size());
        while (!name.empty() && name.back() == ' ')
        {
            name.pop_back();
        }
        state.counters[name] = sums[i] / double(state.iterations());
    }
}
// wall-clock time: the drawing runs on the GL driver's threads, not in this thread's CPU time
BENCHMARK(GameFrame)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();
}
