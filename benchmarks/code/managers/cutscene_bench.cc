// A frame of the timer manager over 500 timers, and a frame of a timed cut-scene sequence whose
// block runs 20 tracks, each against the same work kept as plain records in a vector: what the
// general machinery (records, reference counting, virtual steps, the clock's condition) costs over
// the least a frame must do.
// Half of the timers have a run time that does not end while the benchmark runs, half only count
// (the cut-scene clock's kind): each frame counts every timer and tests the end of those with a
// run time. The tracks run one continuous action each,
// for as long as the block lasts.
// Goals: the timers at most 4 times the plain loop (the records keep names and two clocks' rules);
// the timed sequence at most 30 times (each track a counted, virtually stepped sequence, the
// clock asked through its condition by name) - about 20 ns a track in a release build.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "actions/behaviour/continuousaction.h"
#include "actions/cutscene/cutscenewaitfortimer.h"
#include "actions/cutscene/timedsequenceaction.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/gametimesource.h"
#include "game/systemtimesource.h"
#include "managers/variables/vektimermanager.h"
#include "support/ratiomain.h"

namespace
{
const int NumTimers = 500;
const double FrameTime = 1.0 / 60.0;
const float RunTime = 1.0e9f;
const int NumTracks = 20;
const double BlockEnd = 1.0e6;

long long trackSteps = 0;

std::vector<zString> TimerNames()
{
    std::vector<zString> names;
    for (int i = 0; i < NumTimers; i++)
    {
        names.push_back(zString(("timer" + std::to_string(i)).c_str()));
    }
    return names;
}

void BM_TimerManagerFrame(benchmark::State& state)
{
    Ptr<Game::SystemTimeSource> systemTime = Game::SystemTimeSource::Create();
    Ptr<Game::GameTimeSource> gameTime = Game::GameTimeSource::Create();
    Ptr<Managers::VekTimerManager> timers = Managers::VekTimerManager::Create();
    const std::vector<zString> names = TimerNames();
    for (int i = 0; i < NumTimers; i++)
    {
        if (0 == (i % 2))
        {
            timers->StartTimer(RunTime, names[i]);
        }
        else
        {
            timers->AddTimer(names[i], true);
        }
    }
    for (auto _ : state)
    {
        systemTime->Game::TimeSource::UpdateTime(FrameTime);
        gameTime->UpdateTime(FrameTime);
        timers->OnFrame();
    }
    benchmark::DoNotOptimize(timers->GetTimers().Size());
    state.SetItemsProcessed(state.iterations() * NumTimers);
}
BENCHMARK(BM_TimerManagerFrame)->Unit(benchmark::kMicrosecond);

// The same timers without the manager: a record per timer, counted and tested in one loop.
struct PlainTimer
{
    double start = 0.0;
    double counted = 0.0;
    float run = 0.0f;
    bool countOnly = false;
};

void BM_PlainTimerLoop(benchmark::State& state)
{
    std::vector<PlainTimer> timers(NumTimers);
    double now = 0.0;
    for (int i = 0; i < NumTimers; i++)
    {
        timers[i].run = RunTime;
        timers[i].countOnly = (1 == (i % 2));
    }
    for (auto _ : state)
    {
        now += FrameTime;
        int ended = 0;
        for (PlainTimer& t : timers)
        {
            t.counted += FrameTime;
            ended += (!t.countOnly && (now >= t.start + t.run)) ? 1 : 0;
        }
        benchmark::DoNotOptimize(ended);
    }
    benchmark::DoNotOptimize(timers.data());
    state.SetItemsProcessed(state.iterations() * NumTimers);
}
BENCHMARK(BM_PlainTimerLoop)->Unit(benchmark::kMicrosecond);

// a continuous action as cheap as one gets: after its start it counts its steps and runs on
class LoopAction : public Actions::ContinuousAction
{
public:
    const Foundation::Rtti* GetRtti() const override { return &Actions::ContinuousAction::RTTI; }
    bool Trigger() override
    {
        if (!this->running)
        {
            return this->Start();
        }
        trackSteps++;
        return true;
    }
};

void BM_TimedSequenceFrame(benchmark::State& state)
{
    Ptr<Game::SystemTimeSource> systemTime = Game::SystemTimeSource::Create();
    Ptr<Game::GameTimeSource> gameTime = Game::GameTimeSource::Create();
    Ptr<Managers::VekTimerManager> timers = Managers::VekTimerManager::Create();
    timers->AddTimer("globalCutscene", true);
    Ptr<Game::Entity> dummy = Game::Entity::Create();
    Ptr<Actions::TimedSequenceAction> timed = Actions::TimedSequenceAction::Create();
    for (int track = 1; track <= NumTracks; track++)
    {
        Ptr<LoopAction> loop = new LoopAction;
        loop->SetTrack(track);
        timed->AppendAction(loop.get());
    }
    Ptr<Actions::CutsceneWaitForTimer> mark = Actions::CutsceneWaitForTimer::Create();
    mark->SetTime(float(BlockEnd));
    timed->AppendAction(mark.get());
    timed->SetEntity(dummy);
    timed->Trigger();
    for (auto _ : state)
    {
        gameTime->UpdateTime(FrameTime);
        timers->OnFrame();
        benchmark::DoNotOptimize(timed->Trigger());
    }
    benchmark::DoNotOptimize(trackSteps);
    state.SetItemsProcessed(state.iterations() * NumTracks);
}
BENCHMARK(BM_TimedSequenceFrame)->Unit(benchmark::kMicrosecond);

// The same block without the machinery: the clock counted in place, compared with the block's end,
// and a step of each track's record.
struct PlainTrack
{
    bool started = false;
    long long steps = 0;
};

void BM_PlainTrackLoop(benchmark::State& state)
{
    std::vector<PlainTrack> tracks(NumTracks);
    double clock = 0.0;
    for (auto _ : state)
    {
        clock += FrameTime;
        if (float(clock) >= float(BlockEnd))
        {
            continue;
        }
        for (PlainTrack& t : tracks)
        {
            if (!t.started)
            {
                t.started = true;
                continue;
            }
            t.steps++;
            trackSteps++;
        }
    }
    benchmark::DoNotOptimize(tracks.data());
    benchmark::DoNotOptimize(trackSteps);
    state.SetItemsProcessed(state.iterations() * NumTracks);
}
BENCHMARK(BM_PlainTrackLoop)->Unit(benchmark::kMicrosecond);
}

BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS({"500 timers a frame, timer manager vs plain loop", "BM_TimerManagerFrame",
                                     "BM_PlainTimerLoop", benchratio::Slower, 4.0},
                                    {"a 20-track timed sequence a frame, vs plain loop", "BM_TimedSequenceFrame",
                                     "BM_PlainTrackLoop", benchratio::Slower, 30.0})
