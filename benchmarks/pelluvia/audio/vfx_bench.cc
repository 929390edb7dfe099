// The visual-effects frame with 500 effects, as the game frame runs it: the server's time is
// written, BeginFrame and EndFrame run every effect, and the camera asks how strongly the
// shakes act where it stands. Half the effects are camera shakes spread over a 40 by 25 unit
// field, half timed effects without a shape; none finishes while measured. A second case lets
// a tenth of the effects end each frame and attaches new ones in their place.
#include <benchmark/benchmark.h>

#include "foundation/ptr.h"
#include "kernel/zkernelserver.h"
#include "vfx/server.h"

namespace
{
const int NumEffects = 500;

class EffectWorld
{
public:
    // with turnover the effects first end one tenth per frame, else they outlive the run
    explicit EffectWorld(bool turnover)
    {
        this->ks = new zKernelServer;
        this->server = VFX::Server::Create();
        this->server->Open();
        for (int i = 0; i < NumEffects; i++)
        {
            this->Attach(i, turnover ? 0.02 * (1 + i % 10) - 0.001 : 1.0e6);
        }
    }
    ~EffectWorld()
    {
        this->server->Close();
        this->server = 0;
        delete this->ks;
    }

    void Attach(int i, double duration)
    {
        matrix44 m;
        m.set_translation(vector3(float(i % 40), 0.0f, float((i / 40) % 25)));
        if (0 == i % 2)
        {
            Ptr<VFX::ShakeEffect> shake = this->server->CreateShakeEffect(m, 3.0f, float(duration), 1.0f);
            this->server->AttachEffect(shake);
        }
        else
        {
            Ptr<VFX::Effect> effect = VFX::Effect::Create();
            effect->SetTransform(m);
            effect->SetDuration(duration);
            this->server->AttachEffect(effect);
        }
    }

    float Frame()
    {
        this->time += 0.02;
        this->server->SetTime(this->time);
        this->server->BeginFrame();
        this->server->EndFrame();
        return this->server->ComputeShakeIntensity(vector3(20.0f, 1.7f, 12.0f));
    }

    // the effects that ended this frame come back as new ones, living ten frames
    void Refill()
    {
        for (int i = this->server->GetNumEffects(); i < NumEffects; i++)
        {
            this->Attach(i, 0.2 - 0.001);
        }
    }

private:
    zKernelServer* ks = nullptr;
    Ptr<VFX::Server> server;
    double time = 0.0;
};

void BM_EffectFrame(benchmark::State& state)
{
    EffectWorld world(false);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(world.Frame());
    }
    state.SetLabel("500 running effects, 250 of them shakes");
}
BENCHMARK(BM_EffectFrame)->Unit(benchmark::kMicrosecond);

void BM_EffectFrameWithTurnover(benchmark::State& state)
{
    EffectWorld world(true);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(world.Frame());
        world.Refill();
    }
    state.SetLabel("500 effects, short-lived ones replaced as they end");
}
BENCHMARK(BM_EffectFrameWithTurnover)->Unit(benchmark::kMicrosecond);
}
