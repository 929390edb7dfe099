// The scene server on the device (640 x 480, llvmpipe when headless), over the built data folder:
//  - BM_AttachTransform10000: BeginScene, Attach and EndScene of a graph of 10,000 transform
//    nodes (a root, 100 branches of 99 leaves) whose branches move every frame, so every
//    matrix is rebuilt; the counter "attach_ms" is the median of the attach alone.
//  - BM_Frame1000Shapes20Buckets: a whole frame of 1,000 shape instances of the sample box
//    spread over 20 render-path shaders (20 buckets), one phase without lights. Counters:
//    "frame_ms" (median wall time, ending with a fence so the device has finished),
//    "scene_cpu_ms" (the scene server's own work: attach, split, resource check, scissors, sort),
//    "walk_ms" (the render-path walk: the server's loops plus the driver's calls they make)
//    and "driver_finish_ms" (waiting for the device after the frame was handed over), and
//    "fps" from the frame's median.
//  - BM_SampleSceneFrame1024x768: a whole frame of the sample scene (samplescene.z2: five boxes,
//    two static shadow casters, a point light that casts shadows and a directional fill light)
//    through the sample render path at 1024 x 768, with the Simple shadow pass and the occlusion
//    pass on. Counters: "frame_ms" and "fps" (ending with a fence), "scene_cpu_ms" (attach,
//    split, resource check, scissors, sort), "walk_ms" (the render-path walk with the driver
//    calls it makes), "shadow_ms" and "occlusion_ms" (parts of the walk),
//    "driver_finish_ms" and "process_cpu_ms" (the processor time of every thread of the
//    process per frame, the software rasteriser's threads included: the work the frame costs
//    whatever number of cores the machine grants, which on a busy machine decides "fps" more
//    than the thread count does). The engine's share against the GL driver's is measured by sampling
//    the run: perf record -g build/benchmarks/corvane2/scene/corvane2_scene_bench
//    --benchmark_filter=SampleScene, then perf report --sort dso. The scene's smoke and plants
//    are part of the frame.
//  - BM_Particles10000Frame: a whole frame of one particle node whose emitter keeps about
//    10,000 particles alive (5,000 a second living 2 s), each frame updated by the particle
//    server and written into the shared dynamic mesh through the sample render path's particle
//    effect. Counters: "frame_ms" and "fps" (with the update and a fence), "particles" (live),
//    and, timed apart, "update_ms" (the server's Trigger: one simulation step) and
//    "write_ms" (the vertex stream into a buffer of the dynamic mesh's size, no drawing).
//  - BM_SkinParticles4096Vertices: a whole frame of one skinned particle node over a skin of
//    4,096 vertices (a 64 x 64 grid) bound round-robin to the 40 joints of a skeleton that
//    moves every frame, emitting 1,000 particles a second that live 2 s. Counters: "frame_ms"
//    and "fps" (with the update and a fence), "particles" (live) and, timed apart, "pose_ms"
//    (posing the skin's copy the emitter emits from, which the node does before every draw).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <time.h>
#include <utility>
#include <vector>

#include "file/zfileserver2.h"
#include "gfx2/zcamera2.h"
#include "gfx2/zd3d9server.h"
#include "kernel/zenv.h"
#include "kernel/zkernelserver.h"
#include "particle/zparticleserver2.h"
#include "platform/gfx/device.h"
#include "platform/gfx/query.h"
#include "character/zcharskeleton.h"
#include "scene/zparticleshapenode2.h"
#include "scene/zparticleskinshapenode2.h"
#include "scene/zrendercontext.h"
#include "scene/zsceneserver.h"
#include "script/zpersistserver.h"
#include "scene/zshapenode.h"
#include "scene/ztransformnode.h"
#include "shadow2/zshadowserver2.h"
#include "support/gpufence.h"
#include "variable/zvariableserver.h"

namespace
{
const int Width = 640;
const int Height = 480;
const int NumBuckets = 20;

double Median(std::vector<double>& v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// the processor time all threads of the process have used, in milliseconds
double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1.0e6;
}

double Env(const char* name)
{
    zEnv* env = static_cast<zEnv*>(zKernelServer::Instance()->Lookup((std::string("/sys/var/") + name).c_str()));
    return env ? double(env->GetF()) : 0.0;
}

struct World
{
    explicit World(const std::string& renderPath, int width = Width, int height = Height)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        zFileServer2* fs = zFileServer2::Instance();
        // the data folder as the program sees it, so the render path's light variants and
        // "textures:system/white.dds" are found rather than their fallbacks drawn
        fs->SetAssign("home", BRINHOLT_DATA_DIR);
        fs->SetAssign("export", BRINHOLT_DATA_DIR "/export");
        fs->SetAssign("meshes", BRINHOLT_DATA_DIR "/export/meshes");
        fs->SetAssign("textures", BRINHOLT_DATA_DIR "/export/textures");
        this->ks.New("zvariableserver", "/sys/servers/variable");
        this->ks.New("zresourceserver", "/sys/servers/resource");
        this->gfx = static_cast<zD3D9Server*>(this->ks.New("zd3d9server", "/sys/servers/gfx"));
        zDisplayMode2 mode;
        mode.SetType(zDisplayMode2::Windowed);
        mode.SetWidth(width);
        mode.SetHeight(height);
        this->gfx->SetDisplayMode(mode);
        this->ks.New("zshadowserver2", "/sys/servers/shadow");
        this->scene = static_cast<zSceneServer*>(this->ks.New("zsceneserver", "/sys/servers/scene"));
        // the sample's animators load their animations through it
        this->ks.New("zanimationserver", "/sys/servers/anim");
        this->scene->SetRenderPathFilename(renderPath.c_str());
        this->scene->Open();
        this->particles = static_cast<zParticleServer2*>(this->ks.New("zparticleserver2", "/sys/servers/particle2"));
        this->particles->Open();
        this->camera.SetAspectRatio(float(width) / float(height));
        this->camera.SetFarPlane(500.0f);
        this->gfx->SetCamera(this->camera);
        this->eye.set_translation(vector3(0.0f, 20.0f, 60.0f));
        this->eye.lookat(vector3(0.0f, 0.0f, 0.0f), vector3(0.0f, 1.0f, 0.0f));
        this->ks.New("zroot", "/usr");
    }
    ~World()
    {
        if (zRoot* usr = this->ks.Lookup("/usr"))
        {
            usr->Release();
        }
        this->particles->Close();
        this->contexts.clear();
        this->scene->Close();
    }

    // a context with the time and a breeze, as the framework gives every object
    zRenderContext* NewContext(zRoot* node)
    {
        this->contexts.emplace_back();
        zRenderContext& context = this->contexts.back();
        context.SetRootNode(node);
        zVariableServer* vars = zVariableServer::Instance();
        context.GetVariableContext().AddVariable(zVariable(vars->GetVariableHandleByName("time"), this->time));
        context.GetVariableContext().AddVariable(
            zVariable(zVariable::Float4, vars->GetVariableHandleByName("wind"), vector4(1.0f, 0.0f, 0.3f, 0.5f)));
        return &context;
    }

    void Fence() { benchsupport::WaitForDevice(this->gfx); }

    // one whole frame of every context, 1/60 s after the last: the time reaches the contexts
    // and the particle server, which updates its emitters before the scene is drawn
    void Frame()
    {
        this->time += 1.0f / 60.0f;
        const zVariable::Handle timeHandle = zVariableServer::Instance()->GetVariableHandleByName("time");
        for (zRenderContext& context : this->contexts)
        {
            if (zVariable* var = context.GetVariableContext().GetVariable(timeHandle))
            {
                var->SetFloat(this->time);
            }
        }
        this->particles->SetTime(this->time);
        this->particles->Trigger();
        this->scene->BeginScene(this->eye);
        for (zRenderContext& context : this->contexts)
        {
            this->scene->Attach(&context);
        }
        this->scene->EndScene();
        this->scene->RenderScene();
        this->scene->PresentScene();
    }

    // warms up (the first frames load resources and compile programs), then times one frame
    // per iteration and sets the counters of the frame's parts; profilers named in extra are
    // reported as well, under their names
    void MeasureFrames(benchmark::State& state, const std::vector<std::pair<const char*, const char*>>& extra = {},
                       bool processCpu = false)
    {
        for (int i = 0; i < 5; i++)
        {
            this->Frame();
        }
        this->Fence();
        std::vector<double> frames, sceneCpu, walk, finish, cpu;
        std::vector<std::vector<double>> parts(extra.size());
        for (auto _ : state)
        {
            const double cpuStart = ProcessCpuMs();
            const auto start = std::chrono::steady_clock::now();
            this->Frame();
            const auto handed = std::chrono::steady_clock::now();
            this->Fence();
            const auto end = std::chrono::steady_clock::now();
            cpu.push_back(ProcessCpuMs() - cpuStart);
            frames.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            finish.push_back(std::chrono::duration<double, std::milli>(end - handed).count());
            sceneCpu.push_back(Env("profSceneAttach") + Env("profSceneSplitNodes") +
                               Env("profSceneValidateResources") + Env("profSceneComputeScissors") +
                               Env("profSceneSortNodes"));
            walk.push_back(Env("profSceneRenderPath"));
            for (size_t i = 0; i < extra.size(); i++)
            {
                parts[i].push_back(Env(extra[i].second));
            }
        }
        const double frameMs = Median(frames);
        state.counters["frame_ms"] = frameMs;
        state.counters["fps"] = frameMs > 0.0 ? 1000.0 / frameMs : 0.0;
        state.counters["scene_cpu_ms"] = Median(sceneCpu);
        state.counters["walk_ms"] = Median(walk);
        state.counters["driver_finish_ms"] = Median(finish);
        if (processCpu)
        {
            state.counters["process_cpu_ms"] = Median(cpu);
        }
        for (size_t i = 0; i < extra.size(); i++)
        {
            state.counters[extra[i].first] = Median(parts[i]);
        }
    }

    zKernelServer ks;
    zD3D9Server* gfx = nullptr;
    zSceneServer* scene = nullptr;
    zParticleServer2* particles = nullptr;
    float time = 0.0f;
    zCamera2 camera;
    matrix44 eye;
    std::deque<zRenderContext> contexts;
};

void BM_AttachTransform10000(benchmark::State& state)
{
    World world(BRINHOLT_DATA_DIR "/export/shaders/renderpath.xml");
    auto* root = static_cast<zTransformNode*>(world.ks.New("ztransformnode", "/usr/graph"));
    std::vector<zTransformNode*> branches;
    for (int b = 0; b < 100; b++)
    {
        const std::string branch = "/usr/graph/b" + std::to_string(b);
        branches.push_back(static_cast<zTransformNode*>(world.ks.New("ztransformnode", branch.c_str())));
        for (int l = 0; l < 99; l++)
        {
            auto* leaf =
                static_cast<zTransformNode*>(world.ks.New("ztransformnode", (branch + "/l" + std::to_string(l)).c_str()));
            leaf->SetPosition(vector3(float(l), 0.0f, 0.0f));
        }
    }
    zRenderContext* context = world.NewContext(root);
    std::vector<double> attach;
    float t = 0.0f;
    for (auto _ : state)
    {
        t += 0.01f;
        for (size_t b = 0; b < branches.size(); b++)
        {
            branches[b]->SetPosition(vector3(float(b), t, 0.0f));
            branches[b]->SetEuler(vector3(0.0f, t, 0.0f));
        }
        const auto start = std::chrono::steady_clock::now();
        world.scene->BeginScene(world.eye);
        world.scene->Attach(context);
        world.scene->EndScene();
        const auto end = std::chrono::steady_clock::now();
        attach.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        state.PauseTiming();
        world.scene->RenderScene();
        world.scene->PresentScene();
        state.ResumeTiming();
    }
    state.counters["attach_ms"] = Median(attach);
    state.counters["groups"] = world.scene->GetNumGroups();
}

// a render path of one pass whose phase draws NumBuckets sequences, each its own shader alias
std::string WriteBucketPath()
{
    const char* tmp = getenv("TMPDIR");
    const std::string path = std::string(tmp ? tmp : "/tmp") + "/scenebench_renderpath.xml";
    std::ofstream xml(path);
    xml << "<RenderPath name=\"bench\" shaderPath=\"home:export/shaders\"><Shaders>"
           "<Shader name=\"rp_scene\" file=\"shaders:rp_scene.fx\"/>";
    for (int i = 0; i < NumBuckets; i++)
    {
        xml << "<Shader name=\"s" << i << "\" file=\"shaders:rp_static.fx\"/>";
    }
    xml << "</Shaders><Section name=\"default\"><Pass name=\"color\" clearColor=\"0 0 0 1\" clearDepth=\"1\" "
           "clearStencil=\"0\"><Phase shader=\"rp_scene\" sort=\"None\" lightMode=\"Off\">";
    for (int i = 0; i < NumBuckets; i++)
    {
        xml << "<Sequence shader=\"s" << i << "\"/>";
    }
    xml << "</Phase></Pass></Section></RenderPath>";
    return path;
}

void BM_Frame1000Shapes20Buckets(benchmark::State& state)
{
    World world(WriteBucketPath());
    // 50 shape nodes per bucket, each drawn once: instances of different nodes
    for (int i = 0; i < 1000; i++)
    {
        // names built with std::string's append: GCC 12 warns falsely on "text" + a temporary at -O3
        std::string path = "/usr/s";
        path += std::to_string(i);
        std::string shader = "s";
        shader += std::to_string(i % NumBuckets);
        auto* shape = static_cast<zShapeNode*>(world.ks.New("zshapenode", path.c_str()));
        shape->SetShader(shader.c_str());
        shape->SetMesh("meshes:samplebox.z3d2");
        shape->SetPosition(vector3(float(i % 40) * 2.0f - 40.0f, 0.0f, -float(i / 40) * 2.0f));
        shape->SetScale(vector3(0.5f, 0.5f, 0.5f));
        shape->SetVector(zShaderState::MatDiffuse, vector4(0.5f, 0.5f, 0.5f, 1.0f));
        world.NewContext(shape);
    }
    world.MeasureFrames(state);
    state.counters["buckets"] = NumBuckets;
}

void BM_SampleSceneFrame1024x768(benchmark::State& state)
{
    World world(BRINHOLT_DATA_DIR "/export/shaders/renderpath.xml", 1024, 768);
    // the sample scene's camera (as the scene tests place it)
    world.camera.SetAngleOfView(1.0471976f);
    world.camera.SetNearPlane(0.1f);
    world.camera.SetFarPlane(200.0f);
    world.gfx->SetCamera(world.camera);
    world.eye = matrix44();
    world.eye.set_translation(vector3(0.0f, 4.0f, 7.0f));
    world.eye.lookat(vector3(0.0f, 0.5f, 0.0f), vector3(0.0f, 1.0f, 0.0f));
    zRoot* sample = world.ks.GetPersistServer()->LoadObject("home:export/scenes/samplescene.z2", "/usr/sample");
    if (!sample)
    {
        state.SkipWithError("the sample scene did not load");
        return;
    }
    static_cast<zSceneNode*>(sample)->PreloadResources();
    for (zRoot* child = sample->GetHead(); child; child = child->GetSucc())
    {
        // each child is one object, boxed by its unit local box through its place and scale
        auto* node = static_cast<zTransformNode*>(child);
        zRenderContext* context = world.NewContext(node);
        node->RenderContextCreated(context);
        const vector3 e = node->GetLocalBox().extents();
        const vector3& s = node->GetScale();
        context->SetGlobalBox(bbox3(node->GetPosition(), vector3(e.x * s.x, e.y * s.y, e.z * s.z)));
    }
    world.MeasureFrames(state, {{"shadow_ms", "profSceneRenderShadow"}, {"occlusion_ms", "profSceneOcclusion"}}, true);
}

// keeps nothing: only the writing is timed
class NullSink : public zParticle2Emitter::VertexSink
{
public:
    void Begin(float*& vertexPointer, int& maxVertices) override
    {
        vertexPointer = this->buffer.data();
        maxVertices = zDynamicMesh::NumVertices;
    }
    void Swap(int, float*& vertexPointer) override { vertexPointer = this->buffer.data(); }
    void End(int) override {}

    std::vector<float> buffer = std::vector<float>(size_t(zDynamicMesh::NumVertices) * zParticle2Emitter::FloatsPerVertex);
};

void BM_Particles10000Frame(benchmark::State& state)
{
    World world(BRINHOLT_DATA_DIR "/export/shaders/renderpath.xml");
    world.eye = matrix44();
    world.eye.set_translation(vector3(0.0f, 3.0f, 12.0f));
    world.eye.lookat(vector3(0.0f, 2.0f, 0.0f), vector3(0.0f, 1.0f, 0.0f));
    auto* node = static_cast<zParticleShapeNode2*>(world.ks.New("zparticleshapenode2", "/usr/fountain"));
    node->SetMesh("meshes:samplebox.z3d2");
    node->SetShader("particle");
    node->SetLocalBox(bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(10.0f, 10.0f, 10.0f)));
    const auto constant = [](float v) { return envelopecurve(v, v, v, v, 0.2f, 0.8f, 0.0f, 0.0f, envelopecurve::Sine); };
    node->SetCurve(zParticle2Emitter::EmissionFrequency, constant(5000.0f));
    node->SetCurve(zParticle2Emitter::ParticleLifeTime, constant(2.0f));
    node->SetCurve(zParticle2Emitter::ParticleStartVelocity, constant(2.0f));
    node->SetCurve(zParticle2Emitter::ParticleSpreadMax, constant(60.0f));
    node->SetCurve(zParticle2Emitter::ParticleSize, constant(0.05f));
    node->SetCurve(zParticle2Emitter::ParticleAlpha, constant(0.5f));
    node->SetCurve(zParticle2Emitter::ParticleMass, constant(1.0f));
    node->SetCurve(zParticle2Emitter::ParticleVelocityFactor, constant(1.0f));
    node->SetCurve(zParticle2Emitter::TimeManipulator, constant(1.0f));
    node->SetGravity(-1.0f);
    node->SetPrecalcTime(2.5f);
    node->SetActivityDistance(1000.0f);
    zRenderContext* context = world.NewContext(node);
    node->RenderContextCreated(context);
    context->SetGlobalBox(bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(10.0f, 10.0f, 10.0f)));
    world.MeasureFrames(state);
    zParticle2Emitter* emitter = node->GetEmitter(context);
    state.counters["particles"] = emitter ? emitter->GetParticleCount() : 0;
    std::vector<double> update, write;
    NullSink sink;
    for (int i = 0; i < 60 && emitter; i++)
    {
        world.time += 1.0f / 60.0f;
        world.particles->SetTime(world.time);
        auto start = std::chrono::steady_clock::now();
        world.particles->Trigger();
        auto mid = std::chrono::steady_clock::now();
        emitter->WriteVertices(sink);
        auto end = std::chrono::steady_clock::now();
        update.push_back(std::chrono::duration<double, std::milli>(mid - start).count());
        write.push_back(std::chrono::duration<double, std::milli>(end - mid).count());
    }
    state.counters["update_ms"] = Median(update);
    state.counters["write_ms"] = Median(write);
}

// a z3d2 text mesh: a side x side grid of skin vertices (position, normal, weights, joints), the
// vertex i bound to joint i % joints
std::string SkinGrid(int side, int joints)
{
    std::string out = "type z3d2\nnumgroups 1\nnumvertices " + std::to_string(side * side) +
                      "\nvertexwidth 14\nnumtris " + std::to_string(2 * (side - 1) * (side - 1)) +
                      "\nnumedges 0\nvertexcomps coord normal weights jindices\ng 0 " +
                      std::to_string(side * side) + " 0 " + std::to_string(2 * (side - 1) * (side - 1)) + " 0 0\n";
    for (int i = 0; i < side * side; i++)
    {
        out += "v " + std::to_string(float(i % side) * 0.1f) + " " + std::to_string(float(i / side) * 0.1f) +
               " 0 0 0 1 1 0 0 0 " + std::to_string(i % joints) + " 0 0 0\n";
    }
    for (int y = 0; y + 1 < side; y++)
    {
        for (int x = 0; x + 1 < side; x++)
        {
            const int a = y * side + x;
            out += "t " + std::to_string(a) + " " + std::to_string(a + 1) + " " + std::to_string(a + side) + "\n";
            out += "t " + std::to_string(a + 1) + " " + std::to_string(a + side + 1) + " " +
                   std::to_string(a + side) + "\n";
        }
    }
    return out;
}

void BM_SkinParticles4096Vertices(benchmark::State& state)
{
    const int joints = 40;
    std::string folder = (std::filesystem::temp_directory_path() / "brinholt-bench-XXXXXX").string();
    if (!mkdtemp(folder.data()))
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string file = folder + "/skin.z3d2";
    std::ofstream(file) << SkinGrid(64, joints);
    World world(BRINHOLT_DATA_DIR "/export/shaders/renderpath.xml");
    world.eye = matrix44();
    world.eye.set_translation(vector3(3.0f, 3.0f, 12.0f));
    world.eye.lookat(vector3(3.0f, 3.0f, 0.0f), vector3(0.0f, 1.0f, 0.0f));
    auto* node = static_cast<zParticleSkinShapeNode2*>(world.ks.New("zparticleskinshapenode2", "/usr/fire"));
    node->SetMesh(file.c_str());
    node->SetShader("particle");
    node->SetLocalBox(bbox3(vector3(3.0f, 3.0f, 0.0f), vector3(10.0f, 10.0f, 10.0f)));
    const auto constant = [](float v) { return envelopecurve(v, v, v, v, 0.2f, 0.8f, 0.0f, 0.0f, envelopecurve::Sine); };
    node->SetCurve(zParticle2Emitter::EmissionFrequency, constant(1000.0f));
    node->SetCurve(zParticle2Emitter::ParticleLifeTime, constant(2.0f));
    node->SetCurve(zParticle2Emitter::ParticleStartVelocity, constant(0.5f));
    node->SetCurve(zParticle2Emitter::ParticleSpreadMax, constant(30.0f));
    node->SetCurve(zParticle2Emitter::ParticleSize, constant(0.05f));
    node->SetCurve(zParticle2Emitter::ParticleAlpha, constant(0.5f));
    node->SetCurve(zParticle2Emitter::ParticleMass, constant(1.0f));
    node->SetCurve(zParticle2Emitter::ParticleVelocityFactor, constant(1.0f));
    node->SetCurve(zParticle2Emitter::TimeManipulator, constant(1.0f));
    node->SetPrecalcTime(2.5f);
    node->SetActivityDistance(1000.0f);
    zCharSkeleton skeleton;
    skeleton.BeginJoints(joints);
    node->SetCharSkeleton(&skeleton);
    zRenderContext* context = world.NewContext(node);
    node->RenderContextCreated(context);
    context->SetGlobalBox(bbox3(vector3(3.0f, 3.0f, 0.0f), vector3(10.0f, 10.0f, 10.0f)));
    // the joints turned and moved as a character's are (posing costs the same whatever the
    // matrices hold, so the frames keep one pose; the posing alone is timed with moving joints)
    const auto move = [&](float t) {
        for (int j = 0; j < joints; j++)
        {
            matrix44 m;
            m.rotate_z(0.1f * std::sin(t + float(j)));
            m.translate(vector3(0.0f, 0.05f * std::cos(t * 2.0f + float(j)), 0.0f));
            skeleton.GetJoint(j).skinMatrix44 = m;
            skeleton.GetJoint(j).skinMatrix33 = matrix33(m.m[0][0], m.m[0][1], m.m[0][2], m.m[1][0], m.m[1][1],
                                                         m.m[1][2], m.m[2][0], m.m[2][1], m.m[2][2]);
        }
    };
    move(1.0f);
    world.MeasureFrames(state);
    zParticle2Emitter* emitter = node->GetEmitter(context);
    state.counters["particles"] = emitter ? emitter->GetParticleCount() : 0;
    std::vector<double> pose;
    for (int i = 0; i < 60; i++)
    {
        move(float(i) / 60.0f);
        auto start = std::chrono::steady_clock::now();
        node->UpdateEmitterMesh();
        auto end = std::chrono::steady_clock::now();
        pose.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    state.counters["pose_ms"] = Median(pose);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

BENCHMARK(BM_AttachTransform10000)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame1000Shapes20Buckets)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SampleSceneFrame1024x768)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Particles10000Frame)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkinParticles4096Vertices)->Iterations(100)->Unit(benchmark::kMillisecond);
}
