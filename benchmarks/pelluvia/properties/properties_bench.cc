// The physics properties' move-after pass over a level of 2,000 entities: 300 have a physics
// property whose body (the sample's crate) falls freely, so that every frame each of them
// sends its entity one transform notice, which the transformable property stores in
// "Transform"; the other 1,700 have a transformable property only and take no part in the
// pass. The physics step runs before each measured pass, outside the timing; a body that has
// fallen far is put back up, also outside it. A second benchmark times the entity manager's
// whole frame (all five passes and the physics step) on the same world.
#include <benchmark/benchmark.h>

#include <vector>

#include "attr/frameworkattributes.h"
#include "benchworld.h"
#include "game/entity.h"
#include "physics/entity.h"
#include "physics/level.h"
#include "properties/physicsproperty.h"
#include "properties/transformableproperty.h"

namespace
{
constexpr int NumEntities = 2000;
constexpr int NumBodies = 300;
constexpr double StepTime = 0.01;   // one physics step per frame

// where body i starts: a 20 x 15 grid, 2 apart, so that no two touch while they fall
vector3 BodyStart(int i)
{
    return vector3(2.0f * float(i % 20), 50.0f, 2.0f * float(i / 20));
}

// the benchmark world of one category and the entities
struct World : propertiesbench::BenchWorld
{
    World() :
        BenchWorld("properties.db4",
                   "CREATE TABLE '_Categories' ( \"CategoryName\" TEXT PRIMARY KEY,\"IsVirtualCategory\" INTEGER,"
                   "\"IsSpecialCategory\" INTEGER,\"CategoryTemplateTable\" TEXT,\"CategoryInstanceTable\" TEXT);"
                   "INSERT INTO _Categories VALUES ('Item', 0, 0, '', '_Instance_Item');"
                   "CREATE TABLE '_Instance_Item' ( \"Guid\" BLOB PRIMARY KEY,\"_Level\" TEXT,\"Physics\" TEXT,"
                   "\"Transform\" BLOB);",
                   "level0")
    {
        zArray<Attr::Attribute> crate;
        crate.Append(Attr::Attribute(Attr::Physics, "crate"));
        zArray<Attr::Attribute> none;
        for (int i = 0; i < NumEntities; i++)
        {
            const bool body = i < NumBodies;
            Managers::CategoryManager::Entry entry =
                this->categories->CreateInstanceFromAttrs("Item", body ? crate : none);
            Ptr<Game::Entity> entity = Game::Entity::Create();
            entity->SetCategory("Item");
            entity->SetAttrTable(entry.GetValues());
            entity->SetAttrTableRowIndex(entry.GetRowIndex());
            matrix44 m;
            m.set_translation(body ? BodyStart(i) : vector3(float(i), 0.0f, -10.0f));
            entity->SetMatrix44(Attr::Transform, m);
            if (body)
            {
                Ptr<Properties::PhysicsProperty> prop = Properties::PhysicsProperty::Create();
                entity->AttachProperty(prop);
                this->bodies.push_back(prop);
            }
            else
            {
                entity->AttachProperty(Properties::TransformableProperty::Create());
            }
            this->entities->AttachEntity(entity);
        }
        for (Properties::PhysicsProperty* prop : this->bodies)
        {
            prop->GetPhysicsEntity()->SetEnabled(true);
        }
    }
    // bodies that fell far go back up, awake
    void PutBackFallen()
    {
        for (size_t i = 0; i < this->bodies.size(); i++)
        {
            Physics::Entity* body = this->bodies[i]->GetPhysicsEntity();
            if (body->GetTransform().translation().y < -50.0f)
            {
                matrix44 m;
                m.set_translation(BodyStart(int(i)));
                body->SetTransform(m);
                body->SetEnabled(true);
            }
        }
    }
    // the physics clock one step on
    void Advance()
    {
        this->time += StepTime;
        this->physicsServer->SetTime(this->time);
    }
    // every body moved in the last step
    bool AllMoved() const
    {
        for (Properties::PhysicsProperty* prop : this->bodies)
        {
            if (!prop->GetPhysicsEntity()->HasTransformChanged())
            {
                return false;
            }
        }
        return true;
    }

    double time = 0.0;
    std::vector<Properties::PhysicsProperty*> bodies;   // held by their entities
};

World& Env()
{
    static World* world = new World;
    return *world;
}

void BM_MoveAfterPass300MovingBodiesOf2000Entities(benchmark::State& state)
{
    World& world = Env();
    const Managers::EntityList all = world.entities->GetEntities();
    for (auto _ : state)
    {
        state.PauseTiming();
        world.PutBackFallen();
        world.Advance();
        world.physicsServer->Trigger();
        state.ResumeTiming();
        for (Game::Entity* entity : all)
        {
            entity->OnMoveAfter();
        }
    }
    if (!world.AllMoved())
    {
        state.SkipWithError("a body did not move in the last step");
    }
    // the last notice reached "Transform"
    if (all.IsEmpty())
    {
        state.SkipWithError("no entity was attached");
        return;
    }
    Game::Entity* first = *all.begin();
    if (first->GetMatrix44(Attr::Transform).translation().y == BodyStart(0).y)
    {
        state.SkipWithError("the first body's transform never reached its entity");
    }
    state.SetItemsProcessed(state.iterations() * NumBodies);
}
BENCHMARK(BM_MoveAfterPass300MovingBodiesOf2000Entities)->Unit(benchmark::kMicrosecond);

void BM_EntityManagerFrameWith300MovingBodies(benchmark::State& state)
{
    World& world = Env();
    for (auto _ : state)
    {
        state.PauseTiming();
        // the frame steps the physics itself
        world.PutBackFallen();
        world.Advance();
        state.ResumeTiming();
        world.entities->OnFrame();
    }
    state.SetItemsProcessed(state.iterations() * NumEntities);
}
BENCHMARK(BM_EntityManagerFrameWith300MovingBodies)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
