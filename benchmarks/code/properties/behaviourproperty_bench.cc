// A frame in which each of 200 characters is clicked: the click (Message::GotoPosition) reaches
// the character's behaviour property, which asks its action player whether it is busy, finds the
// path, builds the turn and the walk into a sequence and hands it over; the action player takes
// it over and steps it in its begin-frame. Against the bare walking actions: the same turn and
// walk made and stepped once for each character, without the messages, the sequence or the
// properties. The navigation server has no map (paths are straight lines), the characters no
// physics or graphics, so what is measured is the order's road, not the walking itself.
#include <benchmark/benchmark.h>

#include <vector>

#include "../../pelluvia/properties/benchworld.h"
#include "actions/behaviour/performgoto.h"
#include "actions/behaviour/performmoveandturnto.h"
#include "actions/behaviour/setrunning.h"
#include "actions/behaviour/setwalking.h"
#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "game/gametimesource.h"
#include "game/systemtimesource.h"
#include "msg/behaviour/gotoposition.h"
#include "navigation/server.h"
#include "properties/behaviour/actionplayerproperty.h"
#include "properties/behaviour/behaviourproperty.h"
#include "support/ratiomain.h"
#include "ui/console.h"

namespace
{
constexpr int NumCharacters = 200;
constexpr double FrameTime = 1.0 / 60.0;

const char* const Tables =
    "CREATE TABLE '_Categories' (\"CategoryName\" TEXT PRIMARY KEY, \"IsVirtualCategory\" INTEGER, "
    "\"IsSpecialCategory\" INTEGER, \"CategoryTemplateTable\" TEXT, \"CategoryInstanceTable\" TEXT);"
    "INSERT INTO _Categories VALUES ('Being', 0, 0, '', '_Instance_Being');"
    "CREATE TABLE '_Instance_Being' (\"Guid\" BLOB PRIMARY KEY, \"_Level\" TEXT, \"Name\" TEXT, \"Transform\" BLOB, "
    "\"WalkSpeed\" REAL, \"RunSpeed\" REAL, \"MaxVelocity\" REAL, \"Running\" INTEGER);";

// a console that keeps nothing: the turn reports every preparation
class QuietConsole : public UI::Console
{
public:
    void Print(const zString&) override {}
};

// the system clock without the servers it would feed
class QuietSystemClock : public Game::SystemTimeSource
{
public:
    void UpdateTime(double frameTime) override { Game::TimeSource::UpdateTime(frameTime); }
};

struct ClickWorld
{
    ClickWorld() :
        base("clicks.db4", Tables, "bench")
    {
        this->console = new QuietConsole;
        this->clock = Game::GameTimeSource::Create();
        this->systemClock = new QuietSystemClock;
        this->nav = Navigation::Server::Create();
        this->nav->Open();
        for (int i = 0; i < NumCharacters; i++)
        {
            Ptr<Game::Entity> being = propertiesbench::NewInstance(this->base.categories, "Being",
                                                                   vector3(0.5f * float(i % 20), 0.0f, 0.5f * float(i / 20)));
            being->SetFloat(Attr::WalkSpeed, 1.0f);
            being->SetFloat(Attr::RunSpeed, 2.0f);
            being->SetFloat(Attr::MaxVelocity, 2.0f);
            Ptr<Properties::ActionPlayerProperty> player = Properties::ActionPlayerProperty::Create();
            Ptr<Properties::BehaviourProperty> behaviour = Properties::BehaviourProperty::Create();
            being->AttachProperty(player);
            being->AttachProperty(behaviour);
            this->base.entities->AttachEntity(being);
            this->beings.push_back(being);
            this->players.push_back(player);
        }
    }

    propertiesbench::BenchWorld base;
    Ptr<UI::Console> console;
    Ptr<Game::GameTimeSource> clock;
    Ptr<Game::SystemTimeSource> systemClock;
    Ptr<Navigation::Server> nav;
    std::vector<Ptr<Game::Entity>> beings;
    std::vector<Ptr<Properties::ActionPlayerProperty>> players;
};

ClickWorld& World()
{
    static ClickWorld* world = new ClickWorld;
    return *world;
}

// the click target of the frame for a character: to and fro two metres ahead of where it stands
vector3 Target(const Game::Entity* being, int frame)
{
    const vector3 at = being->GetMatrix44(Attr::Transform).translation();
    return at + vector3((frame % 2) ? 2.0f : -2.0f, 0.0f, 1.0f);
}

// one frame after another: both clocks step, then each character gets its order of the frame
template <typename Order>
void RunFrames(benchmark::State& state, ClickWorld& world, Order order)
{
    int frame = 0;
    for (auto _ : state)
    {
        world.clock->UpdateTime(FrameTime);
        world.systemClock->UpdateTime(FrameTime);
        frame++;
        for (int i = 0; i < NumCharacters; i++)
        {
            order(i, Target(world.beings[i], frame));
        }
    }
    state.SetItemsProcessed(state.iterations() * NumCharacters);
}

void BM_ClickedCharacters(benchmark::State& state)
{
    ClickWorld& world = World();
    RunFrames(state, world, [&](int i, const vector3& target) {
        Ptr<Message::GotoPosition> click = Message::GotoPosition::Create();
        click->position = target;
        click->distance = 0.1f;
        click->stopmove = false;
        world.beings[i]->HandleMessage(click);
        world.players[i]->OnBeginFrame();
    });
    benchmark::DoNotOptimize(world.players.back()->GetCurrentAction());
}
BENCHMARK(BM_ClickedCharacters)->Unit(benchmark::kMicrosecond);

void BM_BareWalkingActions(benchmark::State& state)
{
    ClickWorld& world = World();
    RunFrames(state, world, [&](int i, const vector3& target) {
        Ptr<Actions::PerformMoveAndTurnTo> turn = Actions::PerformMoveAndTurnTo::Create();
        turn->SetEntity(world.beings[i]);
        turn->SetModal(true);
        turn->SetTargetPosition(target);
        Ptr<Actions::PerformGoto> walk = Actions::PerformGoto::Create();
        walk->SetEntity(world.beings[i]);
        walk->SetTargetPosition(target);
        walk->SetDistance(0.1f);
        turn->Trigger();
        walk->Trigger();
        benchmark::DoNotOptimize(walk.get());
    });
}
BENCHMARK(BM_BareWalkingActions)->Unit(benchmark::kMicrosecond);
}

BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS({"200 clicked characters / bare walking actions, per frame", "BM_ClickedCharacters",
                                     "BM_BareWalkingActions", benchratio::Slower, 3.0})

// Closing note: on the shared 8-core development machine under a load of about 19 (debug build, 3
// repetitions, medians of CPU time) a frame of 200 clicked characters took 1.47 ms (7.4 us a
// click: the busy question, the path, the sequence and its hand-over and first step), the bare
// walking actions 1.04 ms: a ratio of 1.41. The goal of 3 catches an order's road that grows
// beyond the actions it builds.
