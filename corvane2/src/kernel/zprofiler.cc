/*
 * Measures time between Start and a stop call and publishes it, multiplied by 1000, in a named
 * stat value. Stop publishes the last interval alone; StopAndAccumulate publishes the sum since
 * ResetAccumulator. Initialize binds the value and has to come before StopAndAccumulate.
 */
#include "kernel/zprofiler.h"

#include "kernel/zassert.h"
#include "kernel/zstatvalue.h"
#include "kernel/ztimeserver.h"

//------------------------------------------------------------------------------
zProfiler::zProfiler() :
    startTime(0.0),
    isStarted(false),
    accumTime(0.0),
    lastTime(0.0)
{
}

//------------------------------------------------------------------------------
void zProfiler::Initialize(const char* name)
{
    bool created;
    // Profilers given the same name share one value. Only a new value is set to zero; an existing
    // one keeps its content.
    this->target.set(zFindOrNewStatValue(name, created));
    if (created)
    {
        this->target->SetF(0.0f);
    }
    this->target.get();

    this->startTime = 0.0;
    this->isStarted = false;
    this->accumTime = 0.0;
    this->lastTime = 0.0;
}

//------------------------------------------------------------------------------
void zProfiler::Start()
{
    if (this->isStarted)
    {
        // Starting again closes the running interval and publishes it, without adding it to
        // accumTime.
        this->Stop();
    }
    this->startTime = zTimeServer::Instance()->GetTime();
    this->isStarted = true;
}

//------------------------------------------------------------------------------
void zProfiler::Stop()
{
    if (!this->isStarted)
    {
        return;
    }
    // A start at 2.0 and a stop at 2.5 give 500.0.
    this->lastTime = (zTimeServer::Instance()->GetTime() - this->startTime) * 1000.0;
    if (this->target.isvalid())
    {
        this->target->SetF(float(this->lastTime));
    }
    this->isStarted = false;
}

//------------------------------------------------------------------------------
void zProfiler::ResetAccumulator()
{
    this->accumTime = 0.0;
}

//------------------------------------------------------------------------------
void zProfiler::StopAndAccumulate()
{
    // the message names the value; an unbound profiler stops at the reference instead
    z_assert2(this->isStarted, this->target.get()->GetName());
    const double now = zTimeServer::Instance()->GetTime();
    // The sum stays in clock units and only lastTime is scaled: intervals of 0.002 and 0.003 leave
    // 0.005 here and publish 5.0.
    this->accumTime += now - this->startTime;
    this->lastTime = this->accumTime * 1000.0;
    if (this->target.isvalid())
    {
        this->target->SetF(float(this->lastTime));
    }
    this->isStarted = false;
}
