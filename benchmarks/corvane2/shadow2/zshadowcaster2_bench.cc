// Building the shadow volume of a closed 10,000-triangle mesh (a torus of 100 x 50 quads) with a
// static caster: with a light that moves every frame (face flags recomputed, then the index
// list written) and with a light that stays (index list only), in Z-fail and Z-pass mode.
#include "shadow2/zstaticshadowcaster2.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kernel/zkernelserver.h"
#include "resource/zresourceserver.h"
#include "shadow2/zshadowserver2.h"
#include "shadowmeshes.h"

namespace
{
struct World
{
    World()
    {
        meshtest::AddTestClasses(&this->ks);
        this->ks.New("zresourceserver", "/sys/servers/resource");
        this->ks.New("ztestmeshdevice", "/sys/servers/gfx");
        this->shadow = static_cast<zShadowServer2*>(this->ks.New("zshadowserver2", "/sys/servers/shadow"));
        const char* tmp = getenv("TMPDIR");
        this->path = std::string(tmp ? tmp : "/tmp") + "/corvane2_torus_bench.zvx2";
        const std::string bytes = meshtest::ToZvx2(shadowtest::Torus(100, 50));
        FILE* f = fopen(this->path.c_str(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
        this->caster = static_cast<zStaticShadowCaster2*>(this->shadow->NewShadowCaster(zShadowServer2::Static, ""));
        this->caster->SetFilename(this->path.c_str());
        this->caster->Load();
    }
    ~World()
    {
        this->caster->Release();
        remove(this->path.c_str());
    }

    zKernelServer ks;
    zShadowServer2* shadow = nullptr;
    zStaticShadowCaster2* caster = nullptr;
    std::string path;
};

void BuildVolume(benchmark::State& state, bool moving, bool zFail)
{
    World world;
    world.shadow->SetUseZFail(zFail);
    int frame = 0;
    for (auto _ : state)
    {
        // a point light circling the torus, 0.01 further each frame when it moves
        const float a = moving ? 0.01f * float(frame++) : 0.0f;
        const zLight light = shadowtest::Light(zLight::Point, vector3(6.0f * std::cos(a), 4.0f, 6.0f * std::sin(a)));
        world.caster->SetupShadowVolume(light, light.GetTransform());
        benchmark::DoNotOptimize(world.caster->GetDrawNumIndices());
    }
    state.counters["indices"] = double(world.caster->GetDrawNumIndices());
    state.SetItemsProcessed(int64_t(state.iterations()) * world.caster->GetNumFaces());
}

void BM_ShadowVolumeMovingLightZFail(benchmark::State& state) { BuildVolume(state, true, true); }
void BM_ShadowVolumeFixedLightZFail(benchmark::State& state) { BuildVolume(state, false, true); }
void BM_ShadowVolumeMovingLightZPass(benchmark::State& state) { BuildVolume(state, true, false); }
BENCHMARK(BM_ShadowVolumeMovingLightZFail);
BENCHMARK(BM_ShadowVolumeFixedLightZFail);
BENCHMARK(BM_ShadowVolumeMovingLightZPass);
}
