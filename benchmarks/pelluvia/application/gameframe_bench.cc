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
// the names' trailing blanks are left out here). "profPellu.Frame.PostEffects" is published but
// measured by no step of this frame: it stays 0.
#include <benchmark/benchmark.h>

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
const char* const FrameValues[] = {
    "profPellu.Frame ",
    "profPellu.Frame.Time.Update",
    "profPellu.Frame.Video.Trigger",
    "profPellu.Frame.Script.Trigger",
    "profPellu.Frame.Audio ",
    "profPellu.Frame.Audio.BeginScene",
    "profPellu.Frame.Audio.EndScene",
    "profPellu.Frame.Navigation ",
    "profPellu.Frame.Navigation.OnBeginFrame",
    "profPellu.Frame.Navigation.OnEndFrame",
    "profPellu.Frame.Game.OnFrame ",
    "profPellu.Frame.VFX ",
    "profPellu.Frame.VFX.BeginScene",
    "profPellu.Frame.VFX.ParticleServer2.Trigger",
    "profPellu.Frame.VFX.EndScene",
    "profPellu.Frame.Render ",
    "profPellu.Frame.Render.Graphics.Trigger",
    "profPellu.Frame.Render.Graphics.BeginRender",
    "profPellu.Frame.Render.UI.Render",
    "profPellu.Frame.Render.Graphics.Render",
    "profPellu.Frame.Render.Graphics.RenderDebug",
    "profPellu.Frame.Render.Graphics.EndRender",
    "profPellu.Frame.PostEffects",
};
constexpr int NumFrameValues = int(sizeof(FrameValues) / sizeof(FrameValues[0]));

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
    zKernelServer* kernel = zKernelServer::Instance();
    zEnv* values[NumFrameValues];
    for (int i = 0; i < NumFrameValues; i++)
    {
        zString path("/sys/var/");
        path.Append(FrameValues[i]);
        values[i] = static_cast<zEnv*>(kernel->Lookup(path.Get()));
        if (!values[i])
        {
            state.SkipWithError((std::string("no statistics value ") + FrameValues[i]).c_str());
            return;
        }
    }
    zD3D9Server* gfx = zD3D9Server::Instance();
    // a few frames first: the first ones load the textures and effects the view needs
    for (int i = 0; i < 10; i++)
    {
        world.game->OnFrame();
    }

    double sums[NumFrameValues] = {};
    for (auto _ : state)
    {
        world.game->OnFrame();
        benchsupport::WaitForDevice(gfx);
        for (int i = 0; i < NumFrameValues; i++)
        {
            sums[i] += values[i]->GetF();
        }
    }
    state.SetItemsProcessed(state.iterations());
    for (int i = 0; i < NumFrameValues; i++)
    {
        std::string name(FrameValues[i] + std::string("profPellu.").size());
        while (!name.empty() && name.back() == ' ')
        {
            name.pop_back();
        }
        state.counters[name] = sums[i] / double(state.iterations());
    }
}
BENCHMARK(GameFrame)->Unit(benchmark::kMillisecond)->MinTime(5.0);
}
