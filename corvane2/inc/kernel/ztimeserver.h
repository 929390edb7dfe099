#pragma once
//------------------------------------------------------------------------------
//  zTimeServer: the engine's clock, the object "/sys/servers/time".
//
//  Seconds since the server's creation (or the last ResetTime/SetTime), read
//  from the high-resolution counter. The clock can be stopped and started,
//  set, locked to a fixed step per frame (GetTime then advances by exactly
//  that step per Trigger, for frame capture), slowed by a sleep per frame, and
//  sampled once per frame as the frame time. Every timing in the engine reads
//  it. Main thread only; a singleton that the kernel server creates.
//------------------------------------------------------------------------------
#include <cstdint>

#include "kernel/zroot.h"

class zTimeServer : public zRoot
{
public:
    // time 0, running, unlocked, no wait, no frame time
    zTimeServer();
    ~zTimeServer() override;
    // the one instance; fatal when there is none
    static zTimeServer* Instance();

    //--- the clock ----------------------------------------------------------------
    // seconds: the locked time while a step is locked, otherwise the counter's time
    double GetTime() const;
    // the clock reads t from now on, stopped or running
    void SetTime(double t);
    // the clock reads 0 from now on
    void ResetTime();
    // freezes GetTime; stopping a stopped clock only logs
    void StopTime();
    // continues from the stop instant, the stopped span left out; starting a running clock only logs
    void StartTime();
    bool IsStopped() const;

    //--- the frame ----------------------------------------------------------------
    // once per frame: advances a locked clock, sleeps the wait, samples the frame time
    void Trigger();
    // GetFrameTime returns the time sampled at the last Trigger (sampled now as well)
    void EnableFrameTime();
    void DisableFrameTime();
    // the sampled frame time when enabled, else GetTime
    double GetFrameTime() const;
    // a step above 0 locks the clock to advance by exactly dt per Trigger; 0 unlocks it, the
    // running clock continuing from the locked time; dt must not be negative
    void LockDeltaT(double dt);
    double GetLockDeltaT() const;
    // each Trigger sleeps dt seconds (0: none); dt must not be negative
    void WaitDeltaT(double dt);
    double GetWaitDeltaT() const;

private:
    static zTimeServer* Singleton;

    bool stopped;
    bool frameTimeEnabled;
    double frameTime;    // seconds; sampled by Trigger, EnableFrameTime and SetTime
    double lockDeltaT;   // seconds per Trigger while above 0
    double waitDeltaT;   // seconds slept per Trigger while above 0
    double lockTime;     // seconds; the time while locked
    int64_t baseCount;   // counter value at time 0
    int64_t stopCount;   // counter value when the clock was stopped
};

// sleeps the calling thread for the seconds, cut to whole milliseconds
void SleepSeconds(double seconds);

//------------------------------------------------------------------------------
inline bool zTimeServer::IsStopped() const
{
    return this->stopped;
}

inline double zTimeServer::GetLockDeltaT() const
{
    return this->lockDeltaT;
}

inline double zTimeServer::GetWaitDeltaT() const
{
    return this->waitDeltaT;
}
