#pragma once
//------------------------------------------------------------------------------
//  zProfiler: measures a piece of work with the time server and publishes the
//  result, in milliseconds, as the Float environment value "/sys/var/<name>".
//
//  A profiler lives inside its owner and is initialised once with its name.
//  Start and Stop time one run; a step that runs several times per frame calls
//  ResetAccumulator first and StopAndAccumulate after each run, so the value
//  shows the frame's total. Main thread only.
//------------------------------------------------------------------------------
#include "kernel/zenv.h"
#include "kernel/zref.h"

class zProfiler
{
public:
    // unbound, not started
    zProfiler();

    // binds to "/sys/var/<name>", creating it as the Float 0 when missing (an existing value
    // is kept); the name must not be null
    void Initialize(const char* name);
    // starts a measurement; a running one is stopped (and published) first
    void Start();
    // publishes this run's milliseconds; nothing when not started
    void Stop();
    // the sum of the accumulated runs starts again at 0
    void ResetAccumulator();
    // adds this run to the sum and publishes the sum's milliseconds; fatal when not started
    void StopAndAccumulate();

    bool IsStarted() const;
    // milliseconds of the last result
    double GetLastTime() const;

private:
    zRef<zEnv> target;   // the value that receives the result
    double startTime;    // seconds of the time server
    bool isStarted;
    double accumTime;    // seconds since the last ResetAccumulator
    double lastTime;     // milliseconds
};

//------------------------------------------------------------------------------
inline bool zProfiler::IsStarted() const
{
    return this->isStarted;
}

inline double zProfiler::GetLastTime() const
{
    return this->lastTime;
}
