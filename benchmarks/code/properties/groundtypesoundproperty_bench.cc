// A frame of 50 walking characters with their footsteps and blob shadows, against the bare walk
// of the same 50: what the step and shadow work adds per frame. Each walker moves 2 cm a frame;
// with steps and shadows it also runs its ground-type sound property's frame (a step every
// 0.48 s: the ground ray past every other body, the cue named) and lays its shadow (the shadow
// ray and the choice of the ground) as a moving character's shadow is laid every frame. The
// benchmark's physics level is empty, so both rays find no ground: the cost measured is the
// rays, the filter set and the bookkeeping, not the sound engine.
#include <benchmark/benchmark.h>

#include <vector>

#include "../../pelluvia/properties/benchworld.h"
#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "game/systemtimesource.h"
#include "msg/behaviour/playstepsound.h"
#include "properties/audio/groundtypesoundproperty.h"
#include "properties/character/blobshadowgraphicsproperty.h"
#include "support/ratiomain.h"

namespace
{
constexpr int NumWalkers = 50;
constexpr double FrameTime = 1.0 / 60.0;

const char* const Tables =
    "CREATE TABLE '_Categories' (\"CategoryName\" TEXT PRIMARY KEY, \"IsVirtualCategory\" INTEGER, "
    "\"IsSpecialCategory\" INTEGER, \"CategoryTemplateTable\" TEXT, \"CategoryInstanceTable\" TEXT);"
    "INSERT INTO _Categories VALUES ('PC', 0, 0, '', '_Instance_PC');"
    "CREATE TABLE '_Instance_PC' (\"Guid\" BLOB PRIMARY KEY, \"_Level\" TEXT, \"Name\" TEXT, \"Transform\" BLOB);"
    "CREATE TABLE '_Template_MoveAnims' (\"Id\" TEXT, \"MoveAnimName\" TEXT, \"NumFramesBetweenSteps\" INTEGER);"
    "INSERT INTO _Template_MoveAnims VALUES ('walk', 'Gehen', 13);";

// the system clock without the servers it would feed
class QuietSystemClock : public Game::SystemTimeSource
{
public:
    void UpdateTime(double frameTime) override { Game::TimeSource::UpdateTime(frameTime); }
};

// the step property with the animation name as its own clip (no character graphics here)
class BenchSteps : public Properties::GroundTypeSoundProperty
{
public:
    static BenchSteps* Make()
    {
        BenchSteps* prop = new BenchSteps;
        prop->OnCreated();
        return prop;
    }

protected:
    zString ResolveClip(const zString& animation) const override { return animation; }
};

struct WalkWorld
{
    WalkWorld() :
        base("walkers.db4", Tables, "bench")
    {
        this->systemClock = new QuietSystemClock;
        for (int i = 0; i < NumWalkers; i++)
        {
            Ptr<Game::Entity> walker = propertiesbench::NewInstance(this->base.categories, "PC",
                                                                    vector3(0.5f * float(i), 0.0f, 0.0f));
            BenchSteps* steps = BenchSteps::Make();
            walker->AttachProperty(steps);
            this->base.entities->AttachEntity(walker);
            steps->OnLoad();
            Ptr<Message::PlayStepSound> play = Message::PlayStepSound::Create();
            play->animation = "Gehen";
            walker->HandleMessage(play);
            this->walkers.push_back(walker);
            this->steps.push_back(steps);
        }
    }

    propertiesbench::BenchWorld base;
    Ptr<Game::SystemTimeSource> systemClock;
    std::vector<Ptr<Game::Entity>> walkers;
    std::vector<BenchSteps*> steps;
};

WalkWorld& World()
{
    static WalkWorld* world = new WalkWorld;
    return *world;
}

// every walker 2 cm further along z
void WalkOn(WalkWorld& world)
{
    world.systemClock->UpdateTime(FrameTime);
    for (const Ptr<Game::Entity>& walker : world.walkers)
    {
        matrix44 m = walker->GetMatrix44(Attr::Transform);
        m.set_translation(m.translation() + vector3(0.0f, 0.0f, 0.02f));
        walker->SetMatrix44(Attr::Transform, m);
    }
}

void BM_WalkersWithStepsAndShadows(benchmark::State& state)
{
    WalkWorld& world = World();
    int grounds = 0;
    for (auto _ : state)
    {
        WalkOn(world);
        for (int i = 0; i < NumWalkers; i++)
        {
            world.steps[i]->OnBeginFrame();
            float height = 0.0f;
            vector3 normal;
            grounds += Properties::BlobShadowGraphicsProperty::FindGround(
                           world.walkers[i]->GetMatrix44(Attr::Transform).translation(), height, normal)
                           ? 1
                           : 0;
        }
    }
    benchmark::DoNotOptimize(grounds);
    state.SetItemsProcessed(state.iterations() * NumWalkers);
}
BENCHMARK(BM_WalkersWithStepsAndShadows)->Unit(benchmark::kMicrosecond);

void BM_BareWalkers(benchmark::State& state)
{
    WalkWorld& world = World();
    for (auto _ : state)
    {
        WalkOn(world);
    }
    benchmark::DoNotOptimize(world.walkers.back()->GetMatrix44(Attr::Transform));
    state.SetItemsProcessed(state.iterations() * NumWalkers);
}
BENCHMARK(BM_BareWalkers)->Unit(benchmark::kMicrosecond);
}

BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS({"50 walkers with steps and shadows / bare walkers, per frame",
                                     "BM_WalkersWithStepsAndShadows", "BM_BareWalkers", benchratio::Slower, 50.0})

// Closing note: on the shared 8-core development machine, busy with seven other builds, in the
// debug build (-Og; the release build was not made), one run of 0.3 s each: a frame of the 50
// walkers with steps and shadows took 64.5 us of CPU time (1.3 us per walker: the step ray's
// filter set over every entity and the shadow ray), the bare walk 6.05 us: a ratio of 10.7.
