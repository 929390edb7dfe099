// A frame of the action manager running 2,000 action scripts, each a sequence
// [wait 0.05 s, one-shot, wait 0.1 s, one-shot] started again as soon as it ends, against the
// same schedule kept as plain step records in a vector: what the general machinery (reference
// counting, virtual steps, the manager's list) costs over the least a frame must do.
#include <benchmark/benchmark.h>

#include <vector>

#include "actions/behaviour/waitaction.h"
#include "actions/sequenceaction.h"
#include "actions/vekaction.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/gametimesource.h"
#include "managers/story/actionmanager.h"
#include "support/ratiomain.h"

namespace
{
const int NumScripts = 2000;
const double FrameTime = 1.0 / 60.0;
const double FirstWait = 0.05;
const double SecondWait = 0.1;

long long oneShots = 0;

// a one-shot as cheap as a one-shot gets: it counts itself
class CountAction : public Actions::VekAction
{
public:
    const Foundation::Rtti* GetRtti() const override { return &Actions::VekAction::RTTI; }
    void Execute() override { oneShots++; }
};

Ptr<Actions::Action> Wait(double seconds)
{
    Ptr<Actions::WaitAction> wait = Actions::WaitAction::Create();
    wait->SetWaitTime(seconds);
    return wait.get();
}

void BM_ActionManagerFrame(benchmark::State& state)
{
    Ptr<Game::GameTimeSource> clock = Game::GameTimeSource::Create();
    Ptr<Managers::ActionManager> manager = Managers::ActionManager::Create();
    Ptr<Game::Entity> dummy = Game::Entity::Create();
    std::vector<Ptr<Actions::SequenceAction>> scripts;
    for (int i = 0; i < NumScripts; i++)
    {
        Ptr<Actions::SequenceAction> script = Actions::SequenceAction::Create();
        script->SetEntity(dummy);
        script->AppendAction(Wait(FirstWait));
        script->AppendAction(new CountAction);
        script->AppendAction(Wait(SecondWait));
        script->AppendAction(new CountAction);
        manager->StartAction(script);
        scripts.push_back(script);
    }
    for (auto _ : state)
    {
        clock->UpdateTime(FrameTime);
        manager->OnFrame();
        for (const Ptr<Actions::SequenceAction>& script : scripts)
        {
            if (!script->IsRunning())
            {
                manager->StartAction(script);
            }
        }
    }
    benchmark::DoNotOptimize(oneShots);
    state.SetItemsProcessed(state.iterations() * NumScripts);
}
BENCHMARK(BM_ActionManagerFrame)->Unit(benchmark::kMicrosecond);

// The same schedule without the machinery: a script is an index into a fixed step list and the
// time left of its wait.
struct PlainStep
{
    bool wait;
    double seconds;
};

const PlainStep PlainSteps[] = {{true, FirstWait}, {false, 0.0}, {true, SecondWait}, {false, 0.0}};
const int NumPlainSteps = 4;

struct PlainScript
{
    int step = -1;   // -1: not running
    double left = 0.0;
    double last = 0.0;
};

// one frame of a script, with the sequence's rules: a wait counts down by game time, the next
// step starts in the frame the last one ended; answers whether it still runs
bool StepPlain(PlainScript& s, double now)
{
    if (s.step < 0)
    {
        s.step = 0;
        s.last = now;
        s.left = PlainSteps[0].seconds;
        return true;
    }
    const PlainStep* step = &PlainSteps[s.step];
    if (step->wait)
    {
        s.left -= now - s.last;
        s.last = now;
        if (s.left > 0.0)
        {
            return true;
        }
    }
    for (s.step++; s.step < NumPlainSteps; s.step++)
    {
        step = &PlainSteps[s.step];
        if (step->wait)
        {
            s.left = step->seconds;
            s.last = now;
            return true;
        }
        oneShots++;
    }
    s.step = -1;
    return false;
}

void BM_PlainStepFunctions(benchmark::State& state)
{
    std::vector<PlainScript> scripts(NumScripts);
    double now = 0.0;
    for (PlainScript& s : scripts)
    {
        StepPlain(s, now);
    }
    for (auto _ : state)
    {
        now += FrameTime;
        for (PlainScript& s : scripts)
        {
            StepPlain(s, now);
        }
        for (PlainScript& s : scripts)
        {
            if (s.step < 0)
            {
                StepPlain(s, now);
            }
        }
    }
    benchmark::DoNotOptimize(oneShots);
    state.SetItemsProcessed(state.iterations() * NumScripts);
}
BENCHMARK(BM_PlainStepFunctions)->Unit(benchmark::kMicrosecond);
}

BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS({"2,000 action scripts a frame, manager vs plain steps", "BM_ActionManagerFrame",
                                     "BM_PlainStepFunctions", benchratio::Slower, 20.0})
