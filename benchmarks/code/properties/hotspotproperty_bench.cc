// A frame of 300 hotspots that glow (placed in front of the camera, their frames animating and
// following it), against the bare frame of the same 300 hotspots at rest (nothing glows, Space
// not released: each only learns that there is nothing to do). The glow's sprite needs a
// graphics level, which this world has not: what is measured is the hotspots' own work per
// frame, the timing, the frame steps and the placement. Their ratio is what glowing costs.
#include <benchmark/benchmark.h>

#include <vector>

#include "../../pelluvia/properties/benchworld.h"
#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "game/systemtimesource.h"
#include "managers/player/vekpcmanager.h"
#include "properties/interaction/hotspotproperty.h"
#include "support/ratiomain.h"

namespace
{
constexpr int Hotspots = 300;

// the system clock driven by the benchmark alone
class FrameClock : public Game::SystemTimeSource
{
public:
    void UpdateTime(double frameTime) override { Game::TimeSource::UpdateTime(frameTime); }
};

struct HotspotWorld
{
    HotspotWorld() :
        base("hotspots.db4",
             "CREATE TABLE '_Categories' (\"CategoryName\" TEXT PRIMARY KEY, \"IsVirtualCategory\" INTEGER, "
             "\"IsSpecialCategory\" INTEGER, \"CategoryTemplateTable\" TEXT, \"CategoryInstanceTable\" TEXT);"
             "INSERT INTO _Categories VALUES ('Thing', 0, 0, '', '_Instance_Thing');"
             "INSERT INTO _Categories VALUES ('PC', 0, 0, '', '_Instance_PC');"
             "CREATE TABLE '_Instance_Thing' ( \"Guid\" BLOB PRIMARY KEY,\"_Level\" TEXT,\"Transform\" BLOB,"
             "\"ShowHotspot\" INTEGER);"
             "CREATE TABLE '_Instance_PC' ( \"Guid\" BLOB PRIMARY KEY,\"_Level\" TEXT,\"Transform\" BLOB);",
             "bench")
    {
        this->clock = new FrameClock;
        this->clock->UpdateTime(1.0);
        this->pc = propertiesbench::NewInstance(this->base.categories, "PC", vector3(0.0f, 0.0f, 0.0f));
        this->base.entities->AttachEntity(this->pc);
        this->pcs = Managers::VekPcManager::Create();
        this->pcs->SetPcEntity(this->pc);
        this->glowing = this->Make(1.0f);
        this->resting = this->Make(-1.0f);
        for (Properties::HotspotProperty* hotspot : this->glowing)
        {
            hotspot->OnSpaceKey(true);
        }
    }

    // 300 hotspots in a ring of 10 units around the player character, on the side z
    std::vector<Ptr<Properties::HotspotProperty>> Make(float side)
    {
        std::vector<Ptr<Properties::HotspotProperty>> made;
        for (int i = 0; i < Hotspots; i++)
        {
            const float angle = 3.14159265f * float(i) / float(Hotspots);
            Ptr<Game::Entity> entity = propertiesbench::NewInstance(
                this->base.categories, "Thing", vector3(10.0f * cosf(angle), 0.5f, side * 10.0f * sinf(angle)));
            Ptr<Properties::HotspotProperty> hotspot = Properties::HotspotProperty::Create();
            entity->AttachProperty(hotspot);
            this->base.entities->AttachEntity(entity);
            hotspot->SetShowHotspot(true);
            this->entities.push_back(entity);
            made.push_back(hotspot);
        }
        return made;
    }

    // one frame of the hotspots: the clock advances a sixtieth
    void Frame(std::vector<Ptr<Properties::HotspotProperty>>& hotspots)
    {
        this->clock->UpdateTime(1.0 / 60.0);
        for (Properties::HotspotProperty* hotspot : hotspots)
        {
            hotspot->OnBeginFrame();
        }
    }

    propertiesbench::BenchWorld base;
    Ptr<FrameClock> clock;
    Ptr<Game::Entity> pc;
    Ptr<Managers::VekPcManager> pcs;
    std::vector<Ptr<Game::Entity>> entities;
    std::vector<Ptr<Properties::HotspotProperty>> glowing;
    std::vector<Ptr<Properties::HotspotProperty>> resting;
};

// made once, never taken down
HotspotWorld& World()
{
    static HotspotWorld* world = new HotspotWorld;
    return *world;
}

void BM_GlowingHotspots(benchmark::State& state)
{
    HotspotWorld& world = World();
    int lit = 0;
    for (auto _ : state)
    {
        world.Frame(world.glowing);
        // a glow over its five seconds is lit again, as the player keeps pressing Space
        for (Properties::HotspotProperty* hotspot : world.glowing)
        {
            hotspot->OnSpaceKey(true);
        }
        lit += world.glowing.front()->IsGlowing() ? 1 : 0;
    }
    if (0 == lit)
    {
        state.SkipWithError("no hotspot glows");
    }
    state.counters["hotspots"] = double(Hotspots);
    state.SetItemsProcessed(state.iterations() * Hotspots);
}
BENCHMARK(BM_GlowingHotspots)->Unit(benchmark::kMicrosecond);

void BM_BareHotspotFrames(benchmark::State& state)
{
    HotspotWorld& world = World();
    for (auto _ : state)
    {
        world.Frame(world.resting);
    }
    state.counters["hotspots"] = double(Hotspots);
    state.SetItemsProcessed(state.iterations() * Hotspots);
}
BENCHMARK(BM_BareHotspotFrames)->Unit(benchmark::kMicrosecond);
}

BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS({"300 glowing hotspots / their bare frames", "BM_GlowingHotspots",
                                     "BM_BareHotspotFrames", benchratio::Slower, 20.0})
