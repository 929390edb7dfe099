// The crowd of zcharacter2_bench.cc drawn on the device (640 x 480, llvmpipe when headless):
// 50 characters of 40 joints, each blending a walk and a run (weights 0.5 / 0.5), evaluated
// by their skin animator and skinned on the card through the scene server and the sample render
// path's skin effect. The mesh is a column of 40 boxes, one per joint, drawn as one fragment
// whose palette names all 40 joints (five "setjointindices" commands of eight).
//  - BM_DrawSkinnedCrowd: one whole frame per iteration, ending with a fence so the device has
//    finished. Counters: "frame_ms" and "fps" (median), "walk_ms" (the render-path walk, where
//    the skin shape nodes evaluate their characters, upload the palettes and draw the
//    fragments; the rest of the frame is the scene server's attach and sort and the device
//    finishing) and "characters".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "character/zcharacter2.h"
#include "corvane2/gfx2/meshfixture.h"
#include "character/zskinanimator.h"
#include "file/zfileserver2.h"
#include "gfx2/zcamera2.h"
#include "gfx2/zd3d9server.h"
#include "kernel/zenv.h"
#include "kernel/zkernelserver.h"
#include "scene/zrendercontext.h"
#include "scene/zsceneserver.h"
#include "scene/zskinshapenode.h"
#include "support/gpufence.h"
#include "variable/zvariableserver.h"
#include "zcrowdanimation.h"

namespace
{
const int Width = 640;
const int Height = 480;

double Median(std::vector<double>& v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// the column mesh: box j (0.1 high, at 0.1 j) bound to palette slot j with full weight
std::string ColumnMesh(int numJoints)
{
    meshtest::MeshData m = meshtest::SkinnedMesh();
    meshtest::BeginGroup(m);
    for (int j = 0; j < numJoints; j++)
    {
        const float lo[3] = {-0.1f, 0.1f * float(j), -0.1f}, hi[3] = {0.1f, 0.1f * float(j + 1), 0.1f};
        meshtest::AddSkinnedBox(m, lo, hi, j);
    }
    return meshtest::ToZ3d2(m);
}

struct Crowd
{
    Crowd()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/crowd-draw-XXXXXX";
        this->dir = mkdtemp(pattern.data());
        std::vector<uint8_t> bytes;
        std::string error;
        zax2::WriteZax2(crowdbench::MakeAnimation(), bytes, error);
        std::ofstream(this->dir + "/crowd.zax2", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(this->dir + "/column.z3d2") << ColumnMesh(crowdbench::NumJoints);

        zFileServer2::Instance()->SetAssign("home", BRINHOLT_DATA_DIR);
        this->ks.New("zvariableserver", "/sys/servers/variable");
        this->ks.New("zresourceserver", "/sys/servers/resource");
        this->ks.New("zanimationserver", "/sys/servers/anim");
        this->gfx = static_cast<zD3D9Server*>(this->ks.New("zd3d9server", "/sys/servers/gfx"));
        zDisplayMode2 mode;
        mode.SetType(zDisplayMode2::Windowed);
        mode.SetWidth(Width);
        mode.SetHeight(Height);
        mode.SetVerticalSync(false);
        this->gfx->SetDisplayMode(mode);
        this->ks.New("zshadowserver2", "/sys/servers/shadow");
        this->scene = static_cast<zSceneServer*>(this->ks.New("zsceneserver", "/sys/servers/scene"));
        this->scene->SetRenderPathFilename(BRINHOLT_DATA_DIR "/export/shaders/renderpath.xml");
        this->scene->Open();
        this->camera.SetAspectRatio(float(Width) / float(Height));
        this->gfx->SetCamera(this->camera);
        this->eye.set_translation(vector3(0.0f, 6.0f, 16.0f));
        this->eye.lookat(vector3(0.0f, 1.5f, 0.0f), vector3(0.0f, 1.0f, 0.0f));

        this->MakeGraph();
        // ten across, five deep, a little apart
        for (int i = 0; i < crowdbench::NumCharacters; i++)
        {
            this->contexts.emplace_back();
            zRenderContext& context = this->contexts.back();
            context.SetRootNode(this->root);
            zVariableServer* vars = zVariableServer::Instance();
            context.GetVariableContext().AddVariable(zVariable(vars->GetVariableHandleByName("time"), 0.0f));
            matrix44 m;
            m.set_translation(vector3(1.2f * float(i % 10) - 5.4f, 0.0f, -1.5f * float(i / 10)));
            context.SetTransform(m);
            context.SetGlobalBox(bbox3(m.translation() + vector3(0.0f, 2.0f, 0.0f), vector3(0.5f, 2.5f, 0.5f)));
            this->root->RenderContextCreated(&context);
            // both clips at half weight from the start, each character a little later in them
            zCharacter2* character = this->CharacterOf(context);
            zAnimClipScheduler& sched = character->GetClipScheduler();
            for (int c = 0; c < 2; c++)
            {
                sched.GetClip(c).weight = 0.5f;
                sched.GetClip(c).startTime = -0.01f * float(i);
            }
            sched.weightsChanged = true;
        }
    }

    ~Crowd()
    {
        for (zRenderContext& context : this->contexts)
        {
            this->root->RenderContextDestroyed(&context);
        }
        this->root->Release();
        this->contexts.clear();
        this->scene->Close();
        std::filesystem::remove_all(this->dir);
    }

    // "/usr/crowd": the skin animator with the column skeleton and the two clips, and the
    // column's skin shape node with its one fragment
    void MakeGraph()
    {
        this->ks.New("zroot", "/usr");
        this->root = static_cast<zTransformNode*>(this->ks.New("ztransformnode", "/usr/crowd"));
        auto* animator = static_cast<zSkinAnimator*>(this->ks.New("zskinanimator", "/usr/crowd/skinanimator"));
        animator->SetAnim((this->dir + "/crowd.zax2").c_str());
        zCharSkeleton& skel = animator->GetCharacter().GetSkeleton();
        skel.BeginJoints(crowdbench::NumJoints);
        for (int j = 0; j < crowdbench::NumJoints; j++)
        {
            skel.SetJoint(j, j - 1, vector3(0, (j == 0) ? 0.0f : 0.1f, 0), quaternion(), vector3(1, 1, 1), "j");
        }
        animator->BeginClips(2);
        animator->SetClip(0, 0, "Gehen");
        animator->SetClip(1, 1, "Laufen");
        auto* skin = static_cast<zSkinShapeNode*>(this->ks.New("zskinshapenode", "/usr/crowd/skin"));
        skin->SetLocalBox(bbox3(vector3(0.0f, 2.0f, 0.0f), vector3(0.5f, 2.5f, 0.5f)));
        skin->SetVector(zShaderState::MatDiffuse, vector4(0.8f, 0.6f, 0.3f, 1.0f));
        skin->SetShader("skin");
        skin->SetMesh((this->dir + "/column.z3d2").c_str());
        skin->SetSkinAnimator("../skinanimator");
        skin->BeginFragments(1);
        skin->SetFragGroupIndex(0, 0);
        skin->BeginJointPalette(0, crowdbench::NumJoints);
        for (int b = 0; b < crowdbench::NumJoints; b += 8)
        {
            const int slots[8] = {b, b + 1, b + 2, b + 3, b + 4, b + 5, b + 6, b + 7};
            skin->SetJointIndices(0, b, slots);
        }
        skin->EndJointPalette(0);
        skin->EndFragments();
        this->root->PreloadResources();
    }

    zCharacter2* CharacterOf(zRenderContext& context)
    {
        const zVariable::Handle h = zVariableServer::Instance()->GetVariableHandleByName("charPointer");
        return static_cast<zCharacter2*>(context.GetVariableContext().GetVariable(h)->GetObj());
    }

    // one frame of the crowd, 1/60 s after the last, each context stamped with the frame number
    void Frame()
    {
        this->time += 1.0f / 60.0f;
        const zVariable::Handle timeHandle = zVariableServer::Instance()->GetVariableHandleByName("time");
        this->scene->BeginScene(this->eye);
        for (zRenderContext& context : this->contexts)
        {
            context.GetVariableContext().GetVariable(timeHandle)->SetFloat(this->time);
            context.SetFrameId(this->gfx->GetFrameId());
            this->scene->Attach(&context);
        }
        this->scene->EndScene();
        this->scene->RenderScene();
        this->scene->PresentScene();
    }

    std::string dir;
    zKernelServer ks;
    zD3D9Server* gfx = nullptr;
    zSceneServer* scene = nullptr;
    zTransformNode* root = nullptr;
    zCamera2 camera;
    matrix44 eye;
    float time = 0.0f;
    std::deque<zRenderContext> contexts;
};

double Env(const char* name)
{
    zEnv* env = static_cast<zEnv*>(zKernelServer::Instance()->Lookup((std::string("/sys/var/") + name).c_str()));
    return env ? double(env->GetF()) : 0.0;
}

void BM_DrawSkinnedCrowd(benchmark::State& state)
{
    Crowd crowd;
    // the first frames load the meshes and compile the programs
    for (int i = 0; i < 5; i++)
    {
        crowd.Frame();
    }
    benchsupport::WaitForDevice(crowd.gfx);
    std::vector<double> frames, walk;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        crowd.Frame();
        benchsupport::WaitForDevice(crowd.gfx);
        const auto end = std::chrono::steady_clock::now();
        frames.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        walk.push_back(Env("profSceneRenderPath"));
    }
    const double frameMs = Median(frames);
    state.counters["frame_ms"] = frameMs;
    state.counters["fps"] = frameMs > 0.0 ? 1000.0 / frameMs : 0.0;
    state.counters["walk_ms"] = Median(walk);
    state.counters["characters"] = crowdbench::NumCharacters;
}
BENCHMARK(BM_DrawSkinnedCrowd)->Unit(benchmark::kMillisecond)->UseRealTime();
}
