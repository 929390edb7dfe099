// A frame of 50 characters that each play a looping scripted animation with two hot spots while
// sliding towards a target, and follow a waypoint path: what a level of busy characters costs per
// frame in the animation and path actions, against the bare player loop over the same 50
// characters (each stepping a permanent wait, the cheapest running action). The animation's
// state comes from the animation-script manager over a table of the benchmark's world; each hot
// spot runs its data's action (a walking-speed message) twice per 2-second cycle. The path is
// three waypoints close together in mode Circle: characters near them reach one and go on to the
// next in the frame, the others are sent there again every 2 seconds of system time.
#include <benchmark/benchmark.h>

#include <vector>

#include "../../pelluvia/properties/benchworld.h"
#include "actions/anim/playanimationex.h"
#include "actions/behaviour/performfollowpath.h"
#include "actions/behaviour/setrunning.h"
#include "actions/behaviour/setwalking.h"
#include "actions/behaviour/waitaction.h"
#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "game/gametimesource.h"
#include "game/systemtimesource.h"
#include "managers/anim/vekanimscriptmanager.h"
#include "managers/player/waypointmanager.h"
#include "support/ratiomain.h"

namespace
{
constexpr int NumCharacters = 50;
constexpr double FrameTime = 1.0 / 60.0;

const char* const Tables =
    "CREATE TABLE '_Categories' (\"CategoryName\" TEXT PRIMARY KEY, \"IsVirtualCategory\" INTEGER, "
    "\"IsSpecialCategory\" INTEGER, \"CategoryTemplateTable\" TEXT, \"CategoryInstanceTable\" TEXT);"
    "INSERT INTO _Categories VALUES ('Being', 0, 0, '', '_Instance_Being');"
    "CREATE TABLE '_Instance_Being' (\"Guid\" BLOB PRIMARY KEY, \"_Level\" TEXT, \"Name\" TEXT, \"Transform\" BLOB, "
    "\"WalkSpeed\" REAL, \"RunSpeed\" REAL, \"MaxVelocity\" REAL, \"Running\" INTEGER, \"WaypointPathName\" TEXT);"
    "CREATE TABLE '_Template_AnimScriptList' (\"AnimScriptID\" TEXT, \"ScriptState\" TEXT, \"Animation\" TEXT, "
    "\"HotSpot\" TEXT, \"HotSpotFrames\" TEXT, \"HotSpotDataID\" TEXT, \"Loops\" INTEGER);"
    "INSERT INTO _Template_AnimScriptList VALUES ('Work', 'Dig', 'PickUp', 'start;half', '0;25', 'Tick;Tick', "
    "1000000);"
    "CREATE TABLE '_Template_HotSpotDataTable' (\"HotSpotDataID\" TEXT, \"HotSpotActions\" TEXT);"
    "INSERT INTO _Template_HotSpotDataTable VALUES ('Tick', 'SetWalking');";

// the system clock without the servers it would feed
class QuietSystemClock : public Game::SystemTimeSource
{
public:
    void UpdateTime(double frameTime) override { Game::TimeSource::UpdateTime(frameTime); }
};

struct AnimationWorld
{
    AnimationWorld() :
        base("animation.db4", Tables, "bench")
    {
        this->gameClock = Game::GameTimeSource::Create();
        this->systemClock = new QuietSystemClock;
        this->scripts = Managers::VekAnimScriptManager::Create();
        this->scripts->OnLoad();
        this->waypoints = Managers::WaypointManager::Create();
        const vector3 round[] = {vector3(0.0f, 0.0f, 0.0f), vector3(0.5f, 0.0f, 0.0f), vector3(0.25f, 0.0f, 0.4f)};
        for (const vector3& at : round)
        {
            Ptr<Game::Entity> waypoint = propertiesbench::NewInstance(this->base.categories, "Being", at);
            waypoint->SetString(Attr::WaypointPathName, "Round");
            this->waypoints->AddWaypoint(waypoint);
            this->points.push_back(waypoint);
        }
        for (int i = 0; i < NumCharacters; i++)
        {
            // a row of characters across the path: the middle ones stand within reach of it
            Ptr<Game::Entity> being = propertiesbench::NewInstance(this->base.categories, "Being",
                                                                   vector3(0.1f * float(i - NumCharacters / 2), 0.0f, 0.0f));
            being->SetFloat(Attr::WalkSpeed, 1.0f);
            being->SetFloat(Attr::RunSpeed, 2.0f);
            being->SetFloat(Attr::MaxVelocity, 2.0f);
            this->base.entities->AttachEntity(being);
            this->beings.push_back(being);
        }
    }

    propertiesbench::BenchWorld base;
    Ptr<Game::GameTimeSource> gameClock;
    Ptr<Game::SystemTimeSource> systemClock;
    Ptr<Managers::VekAnimScriptManager> scripts;
    Ptr<Managers::WaypointManager> waypoints;
    std::vector<Ptr<Game::Entity>> points;
    std::vector<Ptr<Game::Entity>> beings;
};

AnimationWorld& World()
{
    static AnimationWorld* world = new AnimationWorld;
    return *world;
}

void NextFrame(AnimationWorld& world)
{
    world.gameClock->UpdateTime(FrameTime);
    world.systemClock->UpdateTime(FrameTime);
}

void BM_AnimatingCharactersOnPaths(benchmark::State& state)
{
    AnimationWorld& world = World();
    std::vector<Ptr<Actions::PlayAnimationEx>> animations;
    std::vector<Ptr<Actions::PerformFollowPath>> paths;
    for (const Ptr<Game::Entity>& being : world.beings)
    {
        Ptr<Actions::PlayAnimationEx> anim = Actions::PlayAnimationEx::Create();
        anim->SetEntity(being);
        anim->SetAnimScriptID("Work");
        anim->SetScriptStateName("Dig");
        anim->SetDuration(2.0);
        matrix44 far = being->GetMatrix44(Attr::Transform);
        far.set_translation(far.translation() + vector3(0.0f, 0.0f, 1000.0f));
        anim->SetTargetTransform(far);
        anim->SetMoveToTarget(true);
        anim->Trigger();
        animations.push_back(anim);
        Ptr<Actions::PerformFollowPath> path = Actions::PerformFollowPath::Create();
        path->SetEntity(being);
        path->SetPathName("Round");
        path->SetMode(Actions::PerformFollowPath::Circle);
        path->Trigger();
        paths.push_back(path);
    }
    for (auto _ : state)
    {
        NextFrame(world);
        for (int i = 0; i < NumCharacters; i++)
        {
            animations[i]->Trigger();
            paths[i]->Trigger();
        }
    }
    benchmark::DoNotOptimize(paths.back()->GetCurrentWaypoint());
    state.SetItemsProcessed(state.iterations() * NumCharacters);
}
BENCHMARK(BM_AnimatingCharactersOnPaths)->Unit(benchmark::kMicrosecond);

void BM_BarePlayerLoop(benchmark::State& state)
{
    AnimationWorld& world = World();
    std::vector<Ptr<Actions::WaitAction>> waits;
    for (const Ptr<Game::Entity>& being : world.beings)
    {
        Ptr<Actions::WaitAction> wait = Actions::WaitAction::Create();
        wait->SetEntity(being);
        wait->SetPermanent(true);
        wait->Trigger();
        waits.push_back(wait);
    }
    for (auto _ : state)
    {
        NextFrame(world);
        for (int i = 0; i < NumCharacters; i++)
        {
            waits[i]->Trigger();
        }
    }
    benchmark::DoNotOptimize(waits.back()->IsRunning());
    state.SetItemsProcessed(state.iterations() * NumCharacters);
}
BENCHMARK(BM_BarePlayerLoop)->Unit(benchmark::kMicrosecond);
}

BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS({"50 animating characters on paths / bare player loop, per frame",
                                     "BM_AnimatingCharactersOnPaths", "BM_BarePlayerLoop", benchratio::Slower, 150.0})

// Closing note: on the shared 8-core development machine (release build, 3 repetitions, medians
// of CPU time) a frame of the 50 characters took 6.8 to 12.7 us as the machine was busy (0.14 to
// 0.25 us per character for both actions, the slide's transform message and the hot spots'
// share), the bare player loop 0.12 us: a ratio of 58 to 106. The bare loop is only a call per
// character, so the ratio is large by nature; the goal of 150 catches a per-frame cost that
// grows, not the size of the gap.
