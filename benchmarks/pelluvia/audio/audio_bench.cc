// The framework's audio frame with 200 emitters, as the game frame runs it: every emitter is
// moved (its sound marked for 3D), the listener moves, then BeginScene and EndScene, which
// position every playing cue for the listener. Once with the emitters playing, once idle.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "audio/server.h"
#include "file/zfileserver2.h"
#include "foundation/ptr.h"
#include "kernel/zkernelserver.h"

namespace
{
const int NumEntities = 200;

class AudioWorld
{
public:
    explicit AudioWorld(bool playing)
    {
        // the engine plays in real time on the dummy driver when no other is chosen
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        this->ks = new zKernelServer;
        this->ks->New("zresourceserver", "/sys/servers/resource");
        this->ks->New("zxactsoundserver3", "/sys/servers/audio");
        zFileServer2* fs = zFileServer2::Instance();
        fs->SetAssign("proj", BRINHOLT_DATA_DIR);
        fs->SetAssign("export", BRINHOLT_DATA_DIR "/export");
        this->server = Audio::Server::Create();
        this->server->LoadGlobalSettings("export:audio/global.xgs");
        this->server->Open();
        this->server->LoadWaveBank("export:audio/sample_static.xwb", false);
        this->server->LoadWaveBank("export:audio/sample_streaming.xwb", true);
        this->server->LoadSoundBank("export:audio/sample.xsb");
        for (int i = 0; i < NumEntities; i++)
        {
            Ptr<Audio::Entity> e = this->server->CreateEntity();
            e->SetResourceName("sea_loop");
            this->server->AttachEntity(e);
            if (playing)
            {
                e->Play();
            }
        }
        this->Frame();
    }
    ~AudioWorld()
    {
        this->server->Close();
        this->server = 0;
        delete this->ks;
    }

    void Frame()
    {
        this->time += 0.02;
        const float t = float(this->time);
        for (int i = 0; i < NumEntities; i++)
        {
            matrix44 m = matrix44::identity;
            m.set_translation(vector3(float(i % 20) * 2.0f + t, 0.0f, float(i / 20) * 2.0f));
            this->server->GetEntityAt(i)->SetTransform(m);
        }
        this->server->GetListener()->GetListener().transform.set_translation(vector3(t, 1.7f, 0.0f));
        this->server->SetTime(this->time);
        this->server->BeginScene();
        this->server->EndScene();
    }

private:
    zKernelServer* ks = nullptr;
    Ptr<Audio::Server> server;
    double time = 0.0;
};

void BM_AudioFrame(benchmark::State& state)
{
    AudioWorld world(0 != state.range(0));
    for (auto _ : state)
    {
        world.Frame();
    }
    state.SetLabel(state.range(0) ? "200 playing emitters" : "200 idle emitters");
}
BENCHMARK(BM_AudioFrame)->ArgName("playing")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
}
