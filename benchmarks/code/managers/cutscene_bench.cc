// A frame of the timer manager over 500 timers, against the same timers kept as plain records in a
// vector: what the manager's records and per-frame rules cost over the least a frame must do.
// Half of the timers have a run time (each ends after 2 s of system time and is started again at
// once), half only count (the cut-scene clock's kind).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "foundation/ptr.h"
#include "game/gametimesource.h"
#include "game/systemtimesource.h"
#include "managers/variables/vektimermanager.h"
#include "support/ratiomain.h"

namespace
{
const int NumTimers = 500;
const double FrameTime = 1.0 / 60.0;
const float RunTime = 2.0f;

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
            // started a little apart, so that a few end in most frames
            systemTime->Game::TimeSource::UpdateTime(RunTime / NumTimers);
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
        if (timers->GetTimers().Size() < NumTimers)
        {
            for (int i = 0; i < NumTimers; i += 2)
            {
                if (!timers->HasTimer(names[i]))
                {
                    timers->StartTimer(RunTime, names[i]);
                }
            }
        }
    }
    benchmark::DoNotOptimize(timers->GetTimers().Size());
    state.SetItemsProcessed(state.iterations() * NumTimers);
}
BENCHMARK(BM_TimerManagerFrame)->Unit(benchmark::kMicrosecond);

// The same timers without the manager: a record per timer, counted and ended in one loop, an
// ended one started again in place.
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
        if (0 == (i % 2))
        {
            now += RunTime / NumTimers;
            timers[i].run = RunTime;
        }
        else
        {
            timers[i].countOnly = true;
        }
        timers[i].start = now;
    }
    for (auto _ : state)
    {
        now += FrameTime;
        for (PlainTimer& t : timers)
        {
            t.counted += FrameTime;
            if (!t.countOnly && (now >= t.start + t.run))
            {
                t.start = now;
                t.counted = 0.0;
            }
        }
    }
    benchmark::DoNotOptimize(timers.data());
    state.SetItemsProcessed(state.iterations() * NumTimers);
}
BENCHMARK(BM_PlainTimerLoop)->Unit(benchmark::kMicrosecond);
}

BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS({"500 timers a frame, timer manager vs plain loop", "BM_TimerManagerFrame",
                                     "BM_PlainTimerLoop", benchratio::Slower, 10.0})
