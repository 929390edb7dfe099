// Sampling an animation as a playing character does every frame: 100 curves (90 linear, 10
// quaternion) of a group of 1,000 key frames, the time advancing by a 60th of a second per
// frame. And loading that animation's zax2 file (1.6 MB of keys) into a resource, against
// reading the file's bytes with plain system calls.
#include "anim2/zmemoryanimation.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "anim2/zanimationserver.h"
#include "kernel/zkernelserver.h"
#include "support/ratiomain.h"
#include "zax2/zax2writer.h"

namespace
{
const int NumCurves = 100;
const int NumQuatCurves = 10;
const int NumKeyFrames = 1000;

// one kernel with the resource and animation servers, and the animation's file in a folder
class Env
{
public:
    Env()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/anim-bench-XXXXXX";
        this->dir = mkdtemp(pattern.data());
        zax2::Animation anim;
        zax2::Group g;
        g.numKeys = NumKeyFrames;
        g.keyStride = NumCurves;
        g.keyTime = 1.0f / 30.0f;
        g.loopType = 1;
        for (int c = 0; c < NumCurves; c++)
        {
            zax2::Curve curve;
            curve.ipolType = (c < NumQuatCurves) ? 2 : 3;
            curve.firstKeyIndex = c;
            g.curves.push_back(curve);
        }
        anim.groups = {g};
        anim.keys.resize(size_t(NumCurves) * NumKeyFrames * 4);
        for (size_t i = 0; i < anim.keys.size(); i++)
        {
            anim.keys[i] = static_cast<float>((i * 37) % 101) / 101.0f;
        }
        std::vector<uint8_t> bytes;
        std::string error;
        zax2::WriteZax2(anim, bytes, error);
        this->path = this->dir + "/walk.zax2";
        std::ofstream(this->path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        this->size = static_cast<int64_t>(bytes.size());

        this->ks = new zKernelServer;
        this->ks->New("zresourceserver", "/sys/servers/resource");
        this->ks->New("zanimationserver", "/sys/servers/anim");
    }
    ~Env()
    {
        delete this->ks;
        std::filesystem::remove_all(this->dir);
    }

    // the loaded animation, or null
    zAnimation* Load()
    {
        zAnimation* anim = zAnimationServer::Instance()->NewMemoryAnimation(this->path.c_str());
        anim->SetFilename(this->path.c_str());
        if (!anim->Load())
        {
            anim->Release();
            return nullptr;
        }
        return anim;
    }

    std::string dir;
    std::string path;
    int64_t size = 0;
    zKernelServer* ks;
};

Env& GetEnv()
{
    static Env env;
    return env;
}

void BM_SampleCurves(benchmark::State& state)
{
    zAnimation* anim = GetEnv().Load();
    if (!anim)
    {
        state.SkipWithError("the animation did not load");
        return;
    }
    vector4 out[NumCurves];
    float time = 0.0f;
    for (auto _ : state)
    {
        anim->SampleCurves(time, 0, 0, NumCurves, out);
        benchmark::DoNotOptimize(out);
        time += 1.0f / 60.0f;
    }
    state.SetItemsProcessed(state.iterations() * NumCurves);
    anim->Release();
}
BENCHMARK(BM_SampleCurves);

void BM_LoadZax2(benchmark::State& state)
{
    Env& env = GetEnv();
    for (auto _ : state)
    {
        zAnimation* anim = env.Load();
        if (!anim)
        {
            state.SkipWithError("the animation did not load");
            break;
        }
        anim->Release();  // the last reference: the resource unloads and goes
    }
    state.SetBytesProcessed(state.iterations() * env.size);
}
BENCHMARK(BM_LoadZax2);

// open, size, read whole, close: plain system calls on the same file
void BM_PlainRead(benchmark::State& state)
{
    Env& env = GetEnv();
    std::string buf(static_cast<size_t>(env.size), '\0');
    for (auto _ : state)
    {
        int fd = open(env.path.c_str(), O_RDONLY);
        off_t len = lseek(fd, 0, SEEK_END);
        lseek(fd, 0, SEEK_SET);
        benchmark::DoNotOptimize(read(fd, buf.data(), static_cast<size_t>(len)));
        close(fd);
    }
    state.SetBytesProcessed(state.iterations() * env.size);
}
BENCHMARK(BM_PlainRead);
}

BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS({"zax2 load, 1.6 MB", "BM_LoadZax2", "BM_PlainRead", benchratio::Throughput, 0.5})
