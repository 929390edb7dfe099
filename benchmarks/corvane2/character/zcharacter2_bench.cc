// A crowd as a scene shows it every frame: 50 characters of 40 joints, each blending two
// clips (a walk and a run, 30 key frames each, weights 0.5 / 0.5 so every rotation is
// slerped), evaluated and their skin matrices gathered into the joint palette the skinned
// draw uploads. The time per iteration is one frame of the whole crowd. The same crowd drawn
// on the device is in zcharskinrenderer_bench.cc.
#include "character/zcharacter2.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "anim2/zanimationserver.h"
#include "character/zcharskinrenderer.h"
#include "kernel/zkernelserver.h"
#include "zax2/zax2writer.h"
#include "zcrowdanimation.h"

namespace
{
using crowdbench::NumCharacters;
using crowdbench::NumJoints;

// one kernel with the animation server, the two-clip animation in a file, and the crowd
class Env
{
public:
    Env()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/char-bench-XXXXXX";
        this->dir = mkdtemp(pattern.data());
        const std::string path = this->dir + "/crowd.zax2";
        std::vector<uint8_t> bytes;
        std::string error;
        zax2::WriteZax2(crowdbench::MakeAnimation(), bytes, error);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

        this->ks = new zKernelServer;
        this->ks->New("zresourceserver", "/sys/servers/resource");
        this->ks->New("zanimationserver", "/sys/servers/anim");
        this->anim = zAnimationServer::Instance()->NewMemoryAnimation(path.c_str());
        this->anim->SetFilename(path.c_str());
        this->anim->Load();

        // a spine of joints, each a little above its parent
        zCharacter2 prototype;
        zCharSkeleton& skel = prototype.GetSkeleton();
        skel.BeginJoints(NumJoints);
        for (int j = 0; j < NumJoints; j++)
        {
            skel.SetJoint(j, j - 1, vector3(0, (j == 0) ? 0.0f : 0.1f, 0), quaternion(), vector3(1, 1, 1), "j");
        }
        prototype.SetAnimation(this->anim);
        zAnimClipScheduler& sched = prototype.GetClipScheduler();
        sched.SetNumClips(2);
        const float length = crowdbench::NumKeyFrames / 30.0f;
        sched.SetClip(0, "Gehen", 0.5f, 0.0f, length, 0.2f, 0.2f, 0, zAnimation::Repeat, 0);
        sched.SetClip(1, "Laufen", 0.5f, 0.0f, length, 0.2f, 0.2f, 1, zAnimation::Repeat, 0);
        for (int i = 0; i < NumCharacters; i++)
        {
            this->crowd.push_back(std::make_unique<zCharacter2>(prototype));
            // each one a step apart in its clips
            this->crowd.back()->GetClipScheduler().GetClip(0).startTime = 0.01f * i;
        }
        for (int j = 0; j < NumJoints; j++)
        {
            this->palette[j] = j;
        }
    }
    ~Env()
    {
        this->crowd.clear();
        this->anim->Release();
        delete this->ks;
        std::filesystem::remove_all(this->dir);
    }

    std::string dir;
    zKernelServer* ks = nullptr;
    zAnimation* anim = nullptr;
    std::vector<std::unique_ptr<zCharacter2>> crowd;
    int palette[NumJoints];
    matrix44 paletteBuffer[zCharSkinRenderer::MaxJointPaletteSize];
};

Env& GetEnv()
{
    static Env env;
    return env;
}

// one frame of the crowd: every character evaluated and, with skin, its palette gathered
void CrowdFrame(Env& env, int frame, bool skin)
{
    const float time = frame / 60.0f;
    for (auto& c : env.crowd)
    {
        c->EvaluateSkeleton(time, frame, false);
        if (skin)
        {
            const zCharSkeleton& skel = c->GetSkeleton();
            for (int slot = 0; slot < NumJoints; slot++)
            {
                env.paletteBuffer[slot] = skel.GetJoint(env.palette[slot]).skinMatrix44;
            }
            benchmark::DoNotOptimize(env.paletteBuffer);
        }
    }
    benchmark::DoNotOptimize(env.crowd.back()->GetSkeleton().GetJoint(NumJoints - 1).skinMatrix44);
}

// evaluation only
void BM_EvaluateCrowd(benchmark::State& state)
{
    Env& env = GetEnv();
    int frame = 0;
    for (auto _ : state)
    {
        CrowdFrame(env, ++frame, false);
    }
    state.counters["characters"] = NumCharacters;
}
BENCHMARK(BM_EvaluateCrowd)->Unit(benchmark::kMicrosecond);

// evaluation and the palette of each character's skinned draw
void BM_EvaluateAndSkinCrowd(benchmark::State& state)
{
    Env& env = GetEnv();
    int frame = 0;
    for (auto _ : state)
    {
        CrowdFrame(env, ++frame, true);
    }
    state.counters["characters"] = NumCharacters;
}
BENCHMARK(BM_EvaluateAndSkinCrowd)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
