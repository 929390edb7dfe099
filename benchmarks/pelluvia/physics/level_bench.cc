// 200 boxes dropped on a mesh floor, one simulated second (100 steps of 0.01 s) per iteration:
// stepped by the physics level (entities, composites, bodies moving between the spaces, material
// lookups, sound checks, statistics) against the same scene on ODE alone with the same world
// parameters and contact set-up. Both start each iteration with every box back at its place,
// awake and still; the restart is outside the timing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <ode/ode.h>

#include "corvane2/gfx2/meshfixture.h"
#include "file/zfileserver2.h"
#include "foundation/ptr.h"
#include "kernel/zkernelserver.h"
#include "physics/boxshape.h"
#include "physics/composite.h"
#include "physics/entity.h"
#include "physics/level.h"
#include "physics/materialtable.h"
#include "physics/meshcache.h"
#include "physics/meshshape.h"
#include "physics/odelibrary.h"
#include "physics/rigidbody.h"
#include "physics/server.h"
#include "support/ratiomain.h"

namespace
{
// BoxStart fills rows of ten, so 200 boxes make 20 rows with z from -8 to 7.2, inside the floor's
// -10 to 10. Above 230 boxes, row 23 would start at z = 10.4, past the floor's edge.
const int NumBoxes = 200;
const int StepsPerIteration = 100;
const float BoxSize = 0.5f;

// a gently rolling floor of 40 x 40 cells (3,200 triangles), 20 units across
meshtest::MeshData Floor()
{
    const int cells = 40;
    meshtest::MeshData m;
    m.components = zMesh2::Coord;
    // Both loops run to cells inclusive because 40 cells need 41 vertices a side; the grid
    // triangles index into this row-by-row order.
    for (int z = 0; z <= cells; z++)
    {
        for (int x = 0; x <= cells; x++)
        {
            const float height = 0.1f * std::sin(0.3f * float(x)) * std::cos(0.3f * float(z));
            const float v[3] = { 0.5f * float(x) - 10.0f, height, 0.5f * float(z) - 10.0f };
            m.vertices.insert(m.vertices.end(), v, v + 3);
        }
    }
    meshtest::AddGridTriangles(m, cells, cells);
    m.groups = { { 0, m.NumVertices(), 0, m.NumTriangles(), 0, 0 } };
    return m;
}

// where box i starts: a 10 x 20 grid, 0.8 apart, resting a little above the floor
vector3 BoxStart(int i)
{
    // Box 57, for example, is column 7, row 5: x = 1.6, y = 0.6, z = -4.0. The floor never rises
    // above 0.1 and the lowest box bottom is at 0.35, so no box starts inside it. The 0.8 spacing
    // leaves 0.3 between neighbours.
    return vector3(0.8f * float(i % 10) - 4.0f, 0.6f + 0.05f * float(i % 3), 0.8f * float(i / 10) - 8.0f);
}

// the kernel, the sample's materials and the floor written to a temporary file
struct Scene
{
    Scene()
    {
        zFileServer2::Instance()->SetAssign("data", BRINHOLT_DATA_DIR "/data/");
        const char* tmp = getenv("TMPDIR");
        this->floorPath = std::string(tmp ? tmp : "/tmp") + "/pelluvia_level_bench_floor.zvx2";
        // The mesh is kept in memory as well as on disk: the level loads the file, the raw scene
        // uses these arrays, and both collide with the same triangles.
        this->floor = Floor();
        const std::string bytes = meshtest::ToZvx2(this->floor);
        FILE* f = fopen(this->floorPath.c_str(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
    ~Scene() { remove(this->floorPath.c_str()); }

    zKernelServer ks;
    std::string floorPath;
    meshtest::MeshData floor;
};

Scene& TheScene()
{
    // Benchmark may call a benchmark function several times while it settles the iteration count,
    // so the kernel and the floor file are made once and shared.
    static Scene* scene = new Scene;
    return *scene;
}

// Builds its whole scene on each call and takes it down again at the end, so repeated calls start
// alike. Each box is an entity with a composite of one body and one shape.
void BM_LevelSteps200BoxesOnAMeshFloor(benchmark::State& state)
{
    Scene& scene = TheScene();
    Ptr<Physics::Server> server = Physics::Server::Create();
    server->Open();
    Physics::MeshCache::Instance()->Open();
    Ptr<Physics::Level> level = Physics::Level::Create();
    server->SetLevel(level);
    const int wood = Physics::MaterialTable::StringToMaterial("Wood");
    Ptr<Physics::MeshShape> floor = server->CreateMeshShape(matrix44(), wood, scene.floorPath.c_str(), 0);
    level->AttachShape(floor);
    std::vector<Ptr<Physics::Entity>> boxes;
    for (int i = 0; i < NumBoxes; i++)
    {
        Ptr<Physics::RigidBody> body = server->CreateRigidBody();
        body->BeginShapes(1);
        body->AddShape(server->CreateBoxShape(matrix44(), wood, vector3(BoxSize, BoxSize, BoxSize)));
        body->EndShapes();
        Ptr<Physics::Composite> composite = server->CreateComposite();
        composite->BeginBodies(1);
        composite->AddBody(body);
        composite->EndBodies();
        Ptr<Physics::Entity> entity = Physics::Entity::Create();
        entity->SetComposite(composite);
        level->AttachEntity(entity);
        boxes.push_back(entity);
    }
    // The clock runs on through all iterations and is not set back with the boxes. The Trigger
    // before the loop puts the server at 1.0, so the first timed step is 0.01 long like the rest.
    double time = 1.0;
    server->SetTime(time);
    server->Trigger();

    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < NumBoxes; i++)
        {
            matrix44 m;
            m.translate(BoxStart(i));
            // All three resets are needed: a settled box may be asleep, and leftover velocity
            // would make an iteration depend on the one before.
            boxes[size_t(i)]->SetTransform(m);
            boxes[size_t(i)]->SetEnabled(true);
            boxes[size_t(i)]->GetComposite()->GetBodyAt(0)->ResetVelocity();
        }
        state.ResumeTiming();
        for (int step = 0; step < StepsPerIteration; step++)
        {
            time += 0.01;
            server->SetTime(time);
            server->Trigger();
        }
    }
    // the boxes must have landed on the floor, not fallen through it
    if (boxes[0]->GetTransform().translation().y < 0.0f)
    {
        // Only box 0 is checked, after the last iteration. The floor's lowest point is -0.1 and
        // half a box is 0.25, so a box lying on it has its centre near 0.15 or higher.
        state.SkipWithError("a box fell through the floor");
    }
    for (Ptr<Physics::Entity>& box : boxes)
    {
        level->RemoveEntity(box);
    }
    boxes.clear();
    level->RemoveShape(floor);
    server->Close();
}
BENCHMARK(BM_LevelSteps200BoxesOnAMeshFloor)->Unit(benchmark::kMillisecond);

// the same scene on ODE alone: one space for the boxes, one for the floor
struct RawWorld
{
    dWorldID world;
    dSpaceID common;
    dSpaceID dynamicSpace;
    dSpaceID staticSpace;
    dJointGroupID contacts;
    float friction;
    float bounce;
};

// ODE calls this for each pair of geoms whose bounds overlap. It turns up to 16 touching points
// into contact joints that last for one step.
void RawNearCallback(void* data, dGeomID o1, dGeomID o2)
{
    RawWorld* w = static_cast<RawWorld*>(data);
    if (dGeomIsSpace(o1) || dGeomIsSpace(o2))
    {
        dSpaceCollide2(o1, o2, data, &RawNearCallback);
        return;
    }
    dContact contact[16];
    for (dContact& c : contact)
    {
        // The mode bits say which optional fields ODE reads. Without dContactMu2, mu2 is ignored
        // and mu holds in both friction directions. Impacts slower than bounce_vel do not bounce.
        c.surface.mode = dContactBounce | dContactSoftCFM;
        c.surface.mu = w->friction;
        c.surface.mu2 = 0.0;
        c.surface.bounce = w->bounce;
        c.surface.bounce_vel = 1.0;
        c.surface.soft_cfm = 0.0001;
    }
    // dCollide fills in only the geom part of each contact, stepping by sizeof(dContact), so the
    // surface settings made above stay intact.
    const int num = dCollide(o1, o2, 16, &contact[0].geom, sizeof(dContact));
    for (int i = 0; i < num; i++)
    {
        dJointID j = dJointCreateContact(w->world, w->contacts, &contact[i]);
        // The floor's geom has no body, so dGeomGetBody gives 0 for it and the joint ties the box
        // to the static world.
        dJointAttach(j, dGeomGetBody(o1), dGeomGetBody(o2));
    }
}

void BM_RawOdeSteps200BoxesOnAMeshFloor(benchmark::State& state)
{
    Scene& scene = TheScene();
    // No physics server is opened here, so the material table has to be loaded before the name is
    // looked up.
    Physics::MaterialTable::Load();
    const int wood = Physics::MaterialTable::StringToMaterial("Wood");
    Physics::OdeLibrary::Open();
    RawWorld w;
    w.world = dWorldCreate();
    dWorldSetQuickStepNumIterations(w.world, 20);
    w.common = dSimpleSpaceCreate(0);
    w.dynamicSpace = dSimpleSpaceCreate(w.common);
    w.staticSpace = dSimpleSpaceCreate(w.common);
    dWorldSetGravity(w.world, 0.0, -9.81, 0.0);
    dWorldSetContactSurfaceLayer(w.world, 0.001);
    dWorldSetContactMaxCorrectingVel(w.world, 100.0);
    dWorldSetERP(w.world, 0.2);
    dWorldSetCFM(w.world, 0.001);
    // New bodies copy these settings from the world, so they must be set before the boxes are
    // created. A box below both thresholds for 5 steps, 0.05 s, goes to sleep.
    dWorldSetAutoDisableFlag(w.world, 1);
    dWorldSetAutoDisableSteps(w.world, 5);
    dWorldSetAutoDisableLinearThreshold(w.world, 0.05);
    dWorldSetAutoDisableAngularThreshold(w.world, 0.1);
    w.contacts = dJointGroupCreate(0);
    // Everything in the scene is wood, so one lookup serves all contacts.
    w.friction = Physics::MaterialTable::GetFriction(wood, wood);
    w.bounce = Physics::MaterialTable::GetBounce(wood, wood);

    // ODE keeps pointers to the vertex and index arrays instead of copying them, so both must
    // outlive the floor geom.
    std::vector<int> indices(scene.floor.indices.begin(), scene.floor.indices.end());
    dTriMeshDataID meshData = dGeomTriMeshDataCreate();
    dGeomTriMeshDataBuildSingle(meshData, scene.floor.vertices.data(), 3 * sizeof(float), scene.floor.NumVertices(),
                                indices.data(), int(indices.size()), 3 * sizeof(int));
    dGeomID floor = dCreateTriMesh(w.staticSpace, meshData, 0, 0, 0);
    std::vector<dBodyID> bodies;
    for (int i = 0; i < NumBoxes; i++)
    {
        dBodyID body = dBodyCreate(w.world);
        dGeomID box = dCreateBox(w.dynamicSpace, BoxSize, BoxSize, BoxSize);
        dGeomSetBody(box, body);
        dMass mass;
        // The volume is 0.5 cubed, so the mass is 0.125 times the density.
        dMassSetBox(&mass, Physics::MaterialTable::GetDensity(wood), BoxSize, BoxSize, BoxSize);
        dBodySetMass(body, &mass);
        bodies.push_back(body);
    }

    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < NumBoxes; i++)
        {
            const vector3 p = BoxStart(i);
            dBodySetPosition(bodies[size_t(i)], p.x, p.y, p.z);
            dMatrix3 identity;
            dRSetIdentity(identity);
            dBodySetRotation(bodies[size_t(i)], identity);
            dBodySetLinearVel(bodies[size_t(i)], 0, 0, 0);
            dBodySetAngularVel(bodies[size_t(i)], 0, 0, 0);
            dBodyEnable(bodies[size_t(i)]);
        }
        state.ResumeTiming();
        for (int step = 0; step < StepsPerIteration; step++)
        {
            // Boxes against the floor first, then boxes against each other. The contacts must
            // exist before the step and be emptied after it, or old joints would pile up and act
            // again in the next step.
            dSpaceCollide2(reinterpret_cast<dGeomID>(w.dynamicSpace), reinterpret_cast<dGeomID>(w.staticSpace), &w,
                           &RawNearCallback);
            dSpaceCollide(w.dynamicSpace, &w, &RawNearCallback);
            dWorldQuickStep(w.world, dReal(0.01f));
            dJointGroupEmpty(w.contacts);
        }
    }
    if (dBodyGetPosition(bodies[0])[1] < 0.0)
    {
        state.SkipWithError("a box fell through the floor");
    }
    dJointGroupDestroy(w.contacts);
    dSpaceDestroy(w.dynamicSpace);   // destroys the boxes
    // The geom goes before the mesh data it refers to; the bodies go with the world.
    dGeomDestroy(floor);
    dGeomTriMeshDataDestroy(meshData);
    dSpaceDestroy(w.staticSpace);
    dSpaceDestroy(w.common);
    dWorldDestroy(w.world);
    Physics::OdeLibrary::Close();
}
BENCHMARK(BM_RawOdeSteps200BoxesOnAMeshFloor)->Unit(benchmark::kMillisecond);
}

// The names must match the registered functions, and both use milliseconds because the ratio is
// taken from the printed figures.
BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS({ "200 boxes on a mesh floor, level vs raw ODE", "BM_LevelSteps200BoxesOnAMeshFloor",
                                      "BM_RawOdeSteps200BoxesOnAMeshFloor", benchratio::Slower, 1.2 })
