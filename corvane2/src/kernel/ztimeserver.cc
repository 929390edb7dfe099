/*
 * Keeps a clock as counter ticks since a movable base, held by a single instance reached through
 * Instance(). The clock can be stopped, or locked so that each Trigger() advances it by a fixed
 * step. Trigger() also does the optional sleep and samples the frame time, so an enabled frame
 * time stays put between calls. Restarting and setting the time move the base instead of storing
 * an elapsed time.
 */
#include "kernel/ztimeserver.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "platform/sys/clock.h"

void ztimeserver_initcmds(zClass* cl);
z_implement_class(ztimeserver, zTimeServer, "zroot", ztimeserver_initcmds)

zTimeServer* zTimeServer::Singleton = nullptr;

namespace
{
// The ticks become double before the division, which keeps the fraction: 15 ticks at 10 per second
// give 1.5.
double CounterToSeconds(int64_t ticks)
{
    return double(ticks) / double(platform::CounterFrequency());
}
}

//------------------------------------------------------------------------------
zTimeServer::zTimeServer() :
    stopped(false),
    frameTimeEnabled(false),
    frameTime(0.0),
    lockDeltaT(0.0),
    waitDeltaT(0.0),
    lockTime(0.0),
    baseCount(platform::QueryCounter()),
    stopCount(0)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

zTimeServer::~zTimeServer()
{
    z_assert(Singleton);
    Singleton = nullptr;
}

zTimeServer* zTimeServer::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
double zTimeServer::GetTime() const
{
    if (this->lockDeltaT > 0.0)
    {
        return this->lockTime;
    }
    // A stopped clock measures up to stopCount, so its time stands still while the counter runs
    // on.
    const int64_t now = this->stopped ? this->stopCount : platform::QueryCounter();
    return CounterToSeconds(now - this->baseCount);
}

void zTimeServer::SetTime(double t)
{
    this->lockTime = t;
    if (this->frameTimeEnabled)
    {
        this->frameTime = t;
    }
    const int64_t now = platform::QueryCounter();
    // The base goes t seconds before now; with stopCount also at now, a stopped clock reads t too.
    this->baseCount = now - int64_t(t * double(platform::CounterFrequency()));
    this->stopCount = now;
}

void zTimeServer::ResetTime()
{
    this->lockTime = 0.0;
    this->baseCount = this->stopCount = platform::QueryCounter();
}

void zTimeServer::StopTime()
{
    if (this->stopped)
    {
        LogPrintf("Time already stopped!\n");
        return;
    }
    this->stopped = true;
    this->stopCount = platform::QueryCounter();
}

void zTimeServer::StartTime()
{
    if (!this->stopped)
    {
        LogPrintf("Time already started!\n");
        return;
    }
    this->stopped = false;
    // Moving the base by the length of the pause hides it: with base 100, a stop at 150 and a
    // start at 400, the base becomes 350 and the clock resumes at 50 ticks.
    this->baseCount += platform::QueryCounter() - this->stopCount;
}

//------------------------------------------------------------------------------
void zTimeServer::Trigger()
{
    if ((this->lockDeltaT > 0.0) && !this->stopped)
    {
        this->lockTime += this->lockDeltaT;
    }
    if (this->waitDeltaT > 0.0)
    {
        SleepSeconds(this->waitDeltaT);
    }
    // Sampled last, so that the frame time includes the step and the sleep above.
    if (this->frameTimeEnabled)
    {
        this->frameTime = this->GetTime();
    }
}

void zTimeServer::EnableFrameTime()
{
    this->frameTimeEnabled = true;
    this->frameTime = this->GetTime();
}

void zTimeServer::DisableFrameTime()
{
    this->frameTimeEnabled = false;
}

double zTimeServer::GetFrameTime() const
{
    return this->frameTimeEnabled ? this->frameTime : this->GetTime();
}

void zTimeServer::LockDeltaT(double dt)
{
    z_assert(dt >= 0.0);
    if (dt > 0.0)
    {
        // read while the old step is in force: an already locked clock keeps its time
        this->lockTime = this->GetTime();
    }
    else if (this->lockDeltaT > 0.0)
    {
        // the real clock continues from the locked time without a jump; a clock that is not
        // locked keeps running as it is, rather than going back to an old locked time
        this->SetTime(this->lockTime);
    }
    // Stored last, because GetTime() and the test above depend on the old step.
    this->lockDeltaT = dt;
}

void zTimeServer::WaitDeltaT(double dt)
{
    z_assert(dt >= 0.0);
    this->waitDeltaT = dt;
}

//------------------------------------------------------------------------------
void SleepSeconds(double seconds)
{
    // The cast drops part milliseconds: 0.0165 s sleeps for 16 ms, and anything under 0.001 s
    // gives 0.
    platform::SleepMilliseconds(static_cast<unsigned int>(seconds * 1000.0));
}
