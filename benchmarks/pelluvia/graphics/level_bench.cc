// The graphics level's per-frame visibility pass: 2,000 shapes and 8 point lights in a cell
// tree of depth 5 (341 cells) over a level of 1,000 by 1,000 units, seen by a camera that
// overlooks about a quarter of it. Each iteration is one frame's link pass: the links are
// cleared, the camera finds the lights, each light its shapes, and the camera its shapes with
// their shadow boxes (recomputed, since every iteration is a new frame).
#include "graphics/level.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "file/zfileserver2.h"
#include "foundation/ptr.h"
#include "foundation/server.h"
#include "graphics/cameraentity.h"
#include "graphics/celltreebuilder.h"
#include "graphics/entity.h"
#include "graphics/lightentity.h"
#include "graphics/resourcemanager.h"
#include "graphics/serverlink.h"
#include "kernel/zkernelserver.h"
#include "kernel/zloghandler.h"
#include "mathlib/zrandom.h"
#include "support/benchfolder.h"

namespace
{
constexpr int NumShapes = 2000;
constexpr int NumLights = 8;

class World
{
public:
    // Member initializers run in declaration order, so the folder exists before the foundation
    // server is built, and the body can then point assigns into it.
    World() :
        home(benchsupport::MakeBenchFolder("graphics")),
        foundation("Quayside", "Brinholt", "bin:bench")
    {
        this->foundation.GetKernelServer()->SetLogHandler(&this->log);
        zFileServer2::Instance()->SetAssign("home", (this->home + "/").c_str());
        this->foundation.Open();
        std::filesystem::create_directories(this->home + "/gfxlib/bench");
        FILE* script = std::fopen((this->home + "/gfxlib/bench/box.z2").c_str(), "w");
        std::fputs("# $parser:ztclserver$ $class:ztransformnode$\n.setlocalbox 0 1 0 1 1 1\n", script);
        std::fclose(script);
        // The script is closed, and so flushed to disk, before this assign makes it reachable; the
        // shapes below name it as "bench/box".
        zFileServer2::Instance()->SetAssign("gfxlib", (this->home + "/gfxlib/").c_str());

        this->resourceManager = Graphics::ResourceManager::Create();
        this->resourceManager->Open();
        this->level = Graphics::Level::Create();
        Graphics::CellTreeBuilder builder;
        // The second vector is a half size: 500 either side of the origin gives the 1,000 unit
        // square. Depth 5 with four children per cell makes 1 + 4 + 16 + 64 + 256 = 341 cells.
        builder.Build(this->level, 5, bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(500.0f, 50.0f, 500.0f)));
        Graphics::ServerLink::SetLevel(this->level);

        // the camera stands in one corner and looks across the level
        Graphics::CameraEntity* camera = this->level->GetCamera();
        // The far distance of 600 ends short of the origin the camera looks at, which is about 637
        // units away (450, 30 and 450 along the axes), so the far part of the level stays out of
        // view.
        camera->SetCamera(zCamera2(60.0f, 1.3333334f, 0.1f, 600.0f));
        matrix44 eye;
        eye.set_translation(vector3(-450.0f, 30.0f, -450.0f));
        // lookat takes only a target and an up vector and turns the matrix from its own position,
        // so the translation has to be set first.
        eye.lookat(vector3(0.0f, 0.0f, 0.0f), vector3(0.0f, 1.0f, 0.0f));
        camera->SetTransform(eye);

        // A fixed seed gives each World the same layout, which keeps runs comparable.
        zRandom::Seed(35);
        for (int i = 0; i < NumShapes; i++)
        {
            Ptr<Graphics::Entity> shape = Graphics::Entity::Create();
            shape->SetResourceName("bench/box");
            shape->SetTransform(At(Coord(), 0.0f, Coord()));
            this->level->AttachEntity(shape);
            this->entities.push_back(shape.get());
        }
        for (int i = 0; i < NumLights; i++)
        {
            Ptr<Graphics::LightEntity> light = Graphics::LightEntity::Create();
            light->SetRange(80.0f);
            light->SetCastShadows(0 == (i % 2));
            // Halving and shifting maps -490..490 to -445..45, which gathers the lights in the
            // camera's part of the level.
            light->SetTransform(At(Coord() * 0.5f - 200.0f, 10.0f, Coord() * 0.5f - 200.0f));
            this->level->AttachEntity(light);
            this->entities.push_back(light.get());
        }
    }

    // Teardown reverses the set-up: entities leave the level and lose their last references here
    // while the resource manager is still open, the link's level is cleared before the level is
    // released, and the folder goes once the foundation is closed.
    ~World()
    {
        for (Graphics::Entity* entity : this->entities)
        {
            this->level->RemoveEntity(entity);
        }
        this->entities.clear();
        Graphics::ServerLink::SetLevel(0);
        this->level = 0;
        this->resourceManager->Close();
        this->resourceManager = 0;
        this->foundation.Close();
        std::filesystem::remove_all(this->home);
    }

    static float Coord()
    {
        // A draw of 0 gives -490 and 32767 gives 490, so positions keep 10 units inside the
        // level's edge.
        return float(zRandom::Next()) / 32767.0f * 980.0f - 490.0f;
    }

    static matrix44 At(float x, float y, float z)
    {
        matrix44 m;
        m.set_translation(vector3(x, y, z));
        return m;
    }

    // Declared first and so destroyed last: the kernel server holds its address.
    benchsupport::QuietLog log;
    std::string home;
    Foundation::Server foundation;
    Ptr<Graphics::ResourceManager> resourceManager;
    Ptr<Graphics::Level> level;
    std::vector<Ptr<Graphics::Entity>> entities;
};

void BM_LinkPass(benchmark::State& state)
{
    // Built outside the loop, so set-up is not timed. The library may call this function several
    // times while choosing an iteration count, each time with a new World.
    World world;
    int frameId = 0;
    for (auto _ : state)
    {
        Graphics::ServerLink::SetFrameId(++frameId);
        // Resetting in each pass leaves the counters read after the loop with the last pass alone,
        // not a sum over the iterations.
        Graphics::ServerLink::ResetCounters();
        world.level->UpdateVisibility();
    }
    using Graphics::ServerLink;
    state.counters["shapes_seen"] = ServerLink::GetCounter(ServerLink::ShapesVisible);
    state.counters["lights_seen"] = ServerLink::GetCounter(ServerLink::LightVisible);
    state.counters["shapes_lit"] = ServerLink::GetCounter(ServerLink::ShapesLit);
    state.counters["cells_visited"] =
        ServerLink::GetCounter(ServerLink::CellsVisitedCamera) + ServerLink::GetCounter(ServerLink::CellsVisitedLight);
}
}

BENCHMARK(BM_LinkPass)->Unit(benchmark::kMicrosecond);
