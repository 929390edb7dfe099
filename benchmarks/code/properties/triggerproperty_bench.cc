// A frame of 200 area triggers over 50 movers (people-sized boxes walking through the triggers'
// field), against the bare volume queries of the same 200 volumes. Each trigger sorts who came,
// stayed and left, passes them through its filter and runs its (empty) lists; the bare arm only
// asks the environment query for who touches each volume. Their ratio is what the triggers'
// own work costs on top of the queries they cannot do without.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "../../pelluvia/properties/benchworld.h"
#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "managers/envquerymanager.h"
#include "physics/boxshape.h"
#include "physics/entity.h"
#include "physics/level.h"
#include "physics/materialtable.h"
#include "actions/trigger/settriggeractive.h"
#include "properties/trigger/triggerproperty.h"
#include "support/ratiomain.h"

namespace
{
// Builds one shared world of triggers and movers and times it in two ways: as full frames of the
// trigger properties and as plain volume queries. The world's constructor sets up the game
// entities, the physics boxes and the properties, and records each trigger's matrix so that both
// arms work on the same volumes. Every timed iteration calls Move first and then goes through all
// the volumes, so the arms differ only in what they do per volume. They also share the world's
// clock: the arm that runs second continues from where the first left the movers.
constexpr int Triggers = 200;
constexpr int Movers = 50;

// Entries with the same index belong together: movers, bodies and boxes describe one mover;
// triggers, props and volumes describe one trigger.
struct TriggerWorld
{
    // The two _Categories rows carry the names that NewInstance is asked for below, and the
    // instance tables hold the columns for the attributes set on each trigger. A renamed category
    // or attribute has to change here too.
    TriggerWorld() :
        base("triggers.db4",
             "CREATE TABLE '_Categories' (\"CategoryName\" TEXT PRIMARY KEY, \"IsVirtualCategory\" INTEGER, "
             "\"IsSpecialCategory\" INTEGER, \"CategoryTemplateTable\" TEXT, \"CategoryInstanceTable\" TEXT);"
             "INSERT INTO _Categories VALUES ('Trigger', 0, 0, '', '_Instance_Trigger');"
             "INSERT INTO _Categories VALUES ('Mover', 0, 0, '', '_Instance_Mover');"
             "CREATE TABLE '_Instance_Trigger' ( \"Guid\" BLOB PRIMARY KEY,\"_Level\" TEXT,\"Transform\" BLOB,"
             "\"TriggerActive\" INTEGER,\"OneWayTrigger\" INTEGER,\"Shape\" TEXT,\"EntityFilter\" TEXT,"
             "\"EnterActions\" TEXT,\"InsideActions\" TEXT,\"LeaveActions\" TEXT);"
             "CREATE TABLE '_Instance_Mover' ( \"Guid\" BLOB PRIMARY KEY,\"_Level\" TEXT,\"Transform\" BLOB);",
             "bench")
    {
        this->envQuery = Managers::EnvQueryManager::Create();
        for (int i = 0; i < Movers; i++)
        {
            Ptr<Game::Entity> mover =
                propertiesbench::NewInstance(this->base.categories, "Mover", vector3(0.0f, 0.0f, 0.0f));
            this->base.entities->AttachEntity(mover);
            Ptr<Physics::BoxShape> box = Physics::BoxShape::Create();
            box->SetSize(vector3(0.6f, 1.8f, 0.6f));
            box->SetMaterialType(Physics::MaterialTable::StringToMaterial("Wood"));
            Ptr<Physics::Entity> body = Physics::Entity::Create();
            // The unique id is the one link made here from the physics body back to its game
            // entity.
            body->SetUserData(mover->GetUniqueId());
            box->SetEntity(body);
            this->base.physicsServer->GetLevel()->AttachShape(box);
            this->movers.push_back(mover);
            this->bodies.push_back(body);
            this->boxes.push_back(box);
        }
        // a field of 20 by 10 triggers, 2 by 2 by 2 each, 3 apart
        for (int i = 0; i < Triggers; i++)
        {
            // The column is i % 20 and the row i / 20: trigger 25 lands in column 5 of row 1, at
            // (15, 0, 3).
            Ptr<Game::Entity> trigger = propertiesbench::NewInstance(
                this->base.categories, "Trigger", vector3(3.0f * float(i % 20), 0.0f, 3.0f * float(i / 20)));
            matrix44 transform;
            // The scale goes in before the translation, so that it sizes the volume and leaves the
            // trigger's place in the field alone.
            transform.scale(vector3(2.0f, 2.0f, 2.0f));
            transform.translate(trigger->GetMatrix44(Attr::Transform).translation());
            trigger->SetMatrix44(Attr::Transform, transform);
            // The attributes are set before OnLoad runs, so the property can find them there.
            trigger->SetBool(Attr::TriggerActive, true);
            trigger->SetString(Attr::Shape, "box");
            Ptr<Properties::TriggerProperty> prop = Properties::TriggerProperty::Create();
            trigger->AttachProperty(prop);
            this->base.entities->AttachEntity(trigger);
            trigger->OnLoad();
            this->triggers.push_back(trigger);
            this->props.push_back(prop);
            this->volumes.push_back(transform);
        }
        // One volume reader is enough for the bare arm: all triggers have the shape "box", and
        // Query takes the matrix anew for each call.
        this->bare.Read(this->triggers.front(), "bench");
    }

    // the movers one step further along their rows through the field
    void Move()
    {
        this->time += 1.0f / 60.0f;
        for (int i = 0; i < Movers; i++)
        {
            // A mover advances 0.02 per step and starts 1.7 further along than the one before it.
            // The remainder brings it back to 0 at 60, just past the last column at 57; mover 40
            // starts at 68 and so enters at 8.
            const float x = std::fmod(this->time * 1.2f + 1.7f * float(i), 60.0f);
            // The ten rows match the triggers' rows at z = 0 to 27, five movers to each. The sine
            // sways a mover by at most 1 to either side, which is half a trigger's width, so its
            // centre stays within the row.
            const float z = 3.0f * float(i % 10) + std::sin(this->time + float(i));
            matrix44 m;
            m.translate(vector3(x, 0.9f, z));
            // Only the physics shape is moved; the game entity's own Transform is not updated
            // here.
            this->boxes[i]->SetTransform(m);
        }
    }

    // Declared first because members are built in this order: the constructor's body needs its
    // categories, entities and physics server.
    propertiesbench::BenchWorld base;
    Ptr<Managers::EnvQueryManager> envQuery;
    std::vector<Ptr<Game::Entity>> movers;
    std::vector<Ptr<Physics::Entity>> bodies;
    std::vector<Ptr<Physics::BoxShape>> boxes;
    std::vector<Ptr<Game::Entity>> triggers;
    std::vector<Ptr<Properties::TriggerProperty>> props;
    std::vector<matrix44> volumes;
    Properties::TriggerVolume bare;
    float time = 0.0f;
};

// made once, never taken down
TriggerWorld& World()
{
    static TriggerWorld* world = new TriggerWorld;
    return *world;
}

void BM_TriggerFrames(benchmark::State& state)
{
    // Fetched before the loop, so that building the world on first use is not timed.
    TriggerWorld& world = World();
    int found = 0;
    for (auto _ : state)
    {
        // Move is timed in both arms, so its cost is part of both sides of the ratio.
        world.Move();
        for (Properties::TriggerProperty* prop : world.props)
        {
            prop->OnBeginFrame();
            found += prop->GetNumFound();
        }
    }
    // With no one found, the triggers would have had nobody to sort or filter and the time would
    // mean little, so the run is reported as an error.
    if (0 == found)
    {
        state.SkipWithError("no trigger found anybody");
    }
    state.counters["triggers"] = double(Triggers);
    state.SetItemsProcessed(state.iterations() * Triggers);
}
BENCHMARK(BM_TriggerFrames)->Unit(benchmark::kMicrosecond);

void BM_BareQueries(benchmark::State& state)
{
    TriggerWorld& world = World();
    int found = 0;
    for (auto _ : state)
    {
        world.Move();
        for (const matrix44& volume : world.volumes)
        {
            found += world.bare.Query(volume, false).Size();
        }
    }
    // Keeps the sum in use, so that the compiler cannot drop the counting as dead code.
    benchmark::DoNotOptimize(found);
    state.counters["triggers"] = double(Triggers);
    state.SetItemsProcessed(state.iterations() * Triggers);
}
BENCHMARK(BM_BareQueries)->Unit(benchmark::kMicrosecond);
}

// The two names must match the benchmark functions above, so renaming one of them means changing
// its string as well.
BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS({"200 area triggers over 50 movers / their bare volume queries", "BM_TriggerFrames",
                                     "BM_BareQueries", benchratio::Slower, 1.5})
