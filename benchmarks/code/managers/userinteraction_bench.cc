// The user-interaction manager's frame start over 200 entities under a moving mouse, against the
// bare mouse ray over the same world with the same filter. A camera 15 above the origin looks
// straight down on a ground (a "GroundMeshes" entity) with 200 cubes of their own entities on it
// in 20 columns of 10 and the player character's cube among them. Each measured frame moves the
// mouse one step along a sweep across the grid; the manager then builds its filter (the ground
// meshes, the player, the probes), casts the ray, finds the entity the hit body belongs to and
// collects its interactions. The bare ray is what no frame can do without: the same cast with the
// filter made once. Their ratio is what the manager costs over it.
#include <benchmark/benchmark.h>

#include <vector>

#include "../../pelluvia/properties/benchworld.h"
#include "attr/attributetable.h"
#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "gfx2/zcamera2.h"
#include "gfx2/zgfxserver2.h"
#include "input2/inputevent.h"
#include "input2/inputserver.h"
#include "managers/interaction/userinteraction.h"
#include "managers/player/vekpcmanager.h"
#include "mathlib/zmath.h"
#include "physics/boxshape.h"
#include "physics/contactpoint.h"
#include "physics/entity.h"
#include "physics/filterset.h"
#include "physics/level.h"
#include "physics/materialtable.h"
#include "properties/abstractphysicsproperty.h"
#include "support/ratiomain.h"

namespace
{
constexpr int Columns = 20;
constexpr int Rows = 10;
constexpr float Spacing = 0.7f;
constexpr float CubeSize = 0.5f;
constexpr float EyeHeight = 15.0f;
// the manager's ray length
constexpr float RayLength = 100.0f;
// mouse positions across the screen per sweep
constexpr int SweepSteps = 64;

// the physics property of an entity whose body the benchmark placed in the level
class PlacedBodyProperty : public Properties::AbstractPhysicsProperty
{
public:
    explicit PlacedBodyProperty(Physics::Entity* body) : body(body) { this->OnCreated(); }
    Physics::Entity* GetPhysicsEntity() const override { return this->body.get_unsafe(); }

    Ptr<Physics::Entity> body;
};

struct InteractionWorld
{
    InteractionWorld() :
        base("userinteraction.db4",
             "CREATE TABLE '_Categories' (\"CategoryName\" TEXT PRIMARY KEY, \"IsVirtualCategory\" INTEGER, "
             "\"IsSpecialCategory\" INTEGER, \"CategoryTemplateTable\" TEXT, \"CategoryInstanceTable\" TEXT);"
             "INSERT INTO _Categories VALUES ('Thing', 0, 0, '', '');"
             "INSERT INTO _Categories VALUES ('GroundMeshes', 0, 0, '', '');"
             "INSERT INTO _Categories VALUES ('PC', 0, 0, '', '');",
             "bench")
    {
        this->gfx = static_cast<zGfxServer2*>(this->base.kernel->New("zgfxserver2", "/sys/servers/gfx"));
        zCamera2 camera;
        this->gfx->SetCamera(camera);
        matrix44 view;
        view.rotate_x(-Z_HALF_PI);
        view.translate(vector3(0.0f, EyeHeight, 0.0f));
        view.invert_affine();
        this->gfx->SetTransform(zGfxServer2::View, view);
        // not opened: the manager's mouse takes the events put to it, no window is needed
        this->input = Input2::InputServer::Create();

        Game::Entity* ground = this->WithBody("GroundMeshes", vector3(40.0f, 1.0f, 40.0f), vector3(0.0f, -0.5f, 0.0f));
        for (int row = 0; row < Rows; row++)
        {
            for (int column = 0; column < Columns; column++)
            {
                const vector3 pos((float(column) - 0.5f * float(Columns - 1)) * Spacing, 0.5f * CubeSize,
                                  (float(row) - 0.5f * float(Rows - 1)) * Spacing);
                Ptr<Game::Entity> thing = Game::Entity::Create();
                thing->SetCategory("Thing");
                this->base.entities->AttachEntity(thing);
                this->Cube(thing, pos);
                this->things.push_back(thing);
            }
        }
        Game::Entity* pc = this->WithBody("PC", vector3(CubeSize, 2.0f * CubeSize, CubeSize), vector3(0.0f, CubeSize, 0.0f));

        this->pcs = Managers::VekPcManager::Create();
        this->pcs->SetPcEntity(pc);
        this->ui = Managers::UserInteraction::Create();
        this->base.gameServer->AttachManager(this->ui);

        // the filter the manager builds each frame, made once
        this->filter.AddEntityId(PhysicsOf(ground)->GetUniqueId());
        this->filter.AddEntityId(PhysicsOf(pc)->GetUniqueId());
        const int probe = Physics::MaterialTable::StringToMaterial("Probe");
        if (-1 != probe)
        {
            this->filter.AddMaterialType(probe);
        }
    }

    // a cube of the entity standing at pos, its body's user data the entity's id
    Physics::Entity* Cube(Game::Entity* owner, const vector3& pos, const vector3& size = vector3(CubeSize, CubeSize, CubeSize))
    {
        Ptr<Physics::BoxShape> box = Physics::BoxShape::Create();
        box->SetSize(size);
        matrix44 m;
        m.translate(pos);
        box->SetTransform(m);
        box->SetMaterialType(Physics::MaterialTable::StringToMaterial("Wood"));
        Ptr<Physics::Entity> body = Physics::Entity::Create();
        body->SetUserData(owner->GetUniqueId());
        box->SetEntity(body);
        Physics::Server::Instance()->GetLevel()->AttachShape(box);
        this->bodies.push_back(body);
        return body;
    }

    // an entity of the category with a box body known to its physics property (which needs a
    // row for its attributes)
    Game::Entity* WithBody(const char* category, const vector3& size, const vector3& pos)
    {
        Ptr<Attr::AttributeTable> row = Attr::AttributeTable::Create();
        row->AddRow();
        Ptr<Game::Entity> entity = Game::Entity::Create();
        entity->SetCategory(category);
        entity->SetAttrTable(row);
        entity->SetAttrTableRowIndex(0);
        entity->AttachProperty(new PlacedBodyProperty(this->Cube(entity, pos, size)));
        this->base.entities->AttachEntity(entity);
        this->things.push_back(entity);
        return entity;
    }

    static Physics::Entity* PhysicsOf(Game::Entity* entity)
    {
        return static_cast<Properties::AbstractPhysicsProperty*>(
                   entity->FindProperty(Properties::AbstractPhysicsProperty::RTTI))
            ->GetPhysicsEntity();
    }

    // the mouse one step further along its sweep across the grid, on one of four lines
    vector2 MoveMouse()
    {
        const float x = 0.15f + 0.7f * float(this->step % SweepSteps) / float(SweepSteps - 1);
        const float y = 0.35f + 0.1f * float((this->step / SweepSteps) % 4);
        this->step++;
        Input2::InputEvent e;
        e.SetType(Input2::InputEvent::MouseMove);
        e.SetRelMousePos(vector2(x, y));
        e.SetAbsMousePos(vector2(x * 1024.0f, y * 768.0f));
        this->input->PutEvent(e);
        return vector2(x, y);
    }

    propertiesbench::BenchWorld base;
    zGfxServer2* gfx;
    Ptr<Input2::InputServer> input;
    Ptr<Managers::VekPcManager> pcs;
    Ptr<Managers::UserInteraction> ui;
    std::vector<Ptr<Game::Entity>> things;
    std::vector<Ptr<Physics::Entity>> bodies;
    Physics::FilterSet filter;
    int step = 0;
};

// made once, never taken down
InteractionWorld& World()
{
    static InteractionWorld* world = new InteractionWorld;
    return *world;
}

// the share of a whole sweep's positions at which the manager finds an entity; asked outside the
// measured loop, as the asking casts a ray of its own
double HitShareOfASweep(InteractionWorld& world)
{
    const int positions = 4 * SweepSteps;
    int hits = 0;
    for (int i = 0; i < positions; i++)
    {
        world.MoveMouse();
        hits += world.ui->GetEntityUnderMouse() ? 1 : 0;
    }
    return double(hits) / double(positions);
}

void BM_UserInteractionBeginFrame(benchmark::State& state)
{
    InteractionWorld& world = World();
    const double hitShare = HitShareOfASweep(world);
    if (0.0 == hitShare)
    {
        state.SkipWithError("the mouse never finds an entity");
        return;
    }
    for (auto _ : state)
    {
        world.MoveMouse();
        world.ui->OnBeginFrame();
    }
    state.counters["hits"] = hitShare;
    state.counters["entities"] = double(world.things.size());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UserInteractionBeginFrame)->Unit(benchmark::kMicrosecond);

void BM_BareMouseRay(benchmark::State& state)
{
    InteractionWorld& world = World();
    Physics::Server* physics = Physics::Server::Instance();
    int hits = 0;
    for (auto _ : state)
    {
        const vector2 mouse = world.MoveMouse();
        const Physics::ContactPoint* contact = physics->GetClosestContactUnderMouse(mouse, RayLength, world.filter);
        hits += (contact && contact->GetEntity()) ? 1 : 0;
    }
    if (0 == hits)
    {
        state.SkipWithError("the mouse ray never met a body");
    }
    state.counters["hits"] = benchmark::Counter(double(hits) / double(state.iterations()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareMouseRay)->Unit(benchmark::kMicrosecond);
}

BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS({"user interaction frame start / bare mouse ray, 200 entities",
                                     "BM_UserInteractionBeginFrame", "BM_BareMouseRay", benchratio::Slower, 1.5})
