// Frame time of the sample render path's scene on the device (640 x 480, llvmpipe when headless):
// the whole section walk (unlit pass, occlusion boxes, shadow volumes, lit pass, post quad, GUI
// pass) with stencil shadows on and off. Each frame ends with a fence, so the figure is the time
// the device needs for the frame, not only the time to queue it. The median frame of the run is
// reported as the counter "median_ms".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "file/zfileserver2.h"
#include "gfx2/zd3d9server.h"
#include "kernel/zkernelserver.h"
#include "platform/gfx/device.h"
#include "platform/gfx/query.h"
#include "renderpath/zrenderpath2.h"
#include "renderpath/zrpscenewalker.h"
#include "samplescene.h"
#include "shadow2/zshadowserver2.h"

namespace
{
const int Width = 640;
const int Height = 480;

struct World
{
    World()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        zFileServer2::Instance()->SetAssign("shaders", BRINHOLT_SAMPLE_DIR "/shaders/");
        this->ks.New("zvariableserver", "/sys/servers/variable");
        this->ks.New("zresourceserver", "/sys/servers/resource");
        this->gfx = static_cast<zD3D9Server*>(this->ks.New("zd3d9server", "/sys/servers/gfx"));
        zDisplayMode2 mode;
        mode.SetType(zDisplayMode2::Windowed);
        mode.SetWidth(Width);
        mode.SetHeight(Height);
        this->gfx->SetDisplayMode(mode);
        this->gfx->OpenDisplay();
        this->shadow = static_cast<zShadowServer2*>(this->ks.New("zshadowserver2", "/sys/servers/shadow"));
        this->shadow->Open();
        rpscene::OpenSampleRenderPath(this->renderPath);
        const char* tmp = getenv("TMPDIR");
        this->scene = std::make_unique<rpscene::SampleScene>(tmp ? tmp : "/tmp");
        this->scene->Fill(*this->walker, this->renderPath);
        this->scene->SetCamera(float(Width) / float(Height));
    }
    ~World()
    {
        // the walker's occlusion query and the scene's meshes go while the device is there
        this->walker.reset();
        this->scene.reset();
        this->renderPath.Close();
        this->gfx->CloseDisplay();
    }

    // waits until the device has finished everything issued so far
    void Fence()
    {
        platform::gfx::Query* fence = nullptr;
        if (this->gfx->GetD3D9Device()->CreateQuery(platform::gfx::QueryType::Event, &fence) !=
            platform::gfx::Result::Ok)
        {
            return;
        }
        fence->Issue(platform::gfx::IssueEnd);
        uint32_t done = 0;
        while (fence->GetData(&done, platform::gfx::GetDataFlush) == platform::gfx::Result::NotReady)
        {
        }
        fence->Release();
    }

    zKernelServer ks;
    zD3D9Server* gfx = nullptr;
    zShadowServer2* shadow = nullptr;
    zRenderPath2 renderPath;
    std::unique_ptr<zRpSceneWalker> walker = std::make_unique<zRpSceneWalker>();
    std::unique_ptr<rpscene::SampleScene> scene;
};

void RenderFrames(benchmark::State& state, bool shadows)
{
    World world;
    world.shadow->SetEnableShadows(shadows);
    // the first frames compile programs and fill caches
    for (int i = 0; i < 5; i++)
    {
        world.walker->RenderFrame(world.renderPath, "default");
    }
    world.Fence();
    std::vector<double> frames;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        world.walker->RenderFrame(world.renderPath, "default");
        world.Fence();
        const auto end = std::chrono::steady_clock::now();
        frames.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames.empty() ? 0.0 : frames[frames.size() / 2];
}

void BM_SampleFrameShadowsOn(benchmark::State& state) { RenderFrames(state, true); }
void BM_SampleFrameShadowsOff(benchmark::State& state) { RenderFrames(state, false); }
BENCHMARK(BM_SampleFrameShadowsOn)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SampleFrameShadowsOff)->Iterations(300)->Unit(benchmark::kMillisecond);
}
