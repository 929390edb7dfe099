#pragma once
//------------------------------------------------------------------------------
//  Managers::TimeManager: measures the real frame time once per frame and
//  hands it to every attached time source.
//
//  Rules:
//  - The frame time a source sees is always above 0 and at most 0.25 s: a
//    long stall (loading, a dragged window) advances the clocks by at most a
//    quarter second, and two frames at the same engine time by 0.0001 s.
//  - Sources are updated, paused, continued and reset in attach order.
//  - The game's save pass writes one "TimeSources" row per source, keyed by
//    its class name; loading restores the sources it finds and leaves the
//    others as they are. A database without the table is a fresh game.
//
//  A singleton; the application attaches it first of the managers and the
//  sources right after it. The engine time server must exist. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/manager.h"
#include "game/timesource.h"
#include "util/zarray.h"

namespace Managers
{
class TimeManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(TimeManager);

public:
    // fatal when a time manager exists already
    TimeManager();
    ~TimeManager() override;
    // fatal when none exists
    static TimeManager* Instance();
    static bool HasInstance();

    // starts measuring from the engine's current time, then the base's activation
    void OnActivate() override;
    // removes every source, first attached first, then the base's deactivation
    void OnDeactivate() override;
    // restores the sources from the "TimeSources" table when the database has one
    void OnLoad() override;
    // writes the "TimeSources" table
    void OnSave() override;
    void OnRenderDebug() override;

    //--- virtual operations after the manager's ------------------------------------
    // activates the source (which must be given and not attached) and holds it
    virtual void AttachTimeSource(Game::TimeSource* timeSource);
    // deactivates the attached source and drops it
    virtual void RemoveTimeSource(Game::TimeSource* timeSource);
    // the first attached source whose class name is exactly the name, or null; the name must not be empty
    virtual Game::TimeSource* GetTimeSourceByClassName(const zString& className) const;
    // every source to time 0, unpaused
    virtual void Reset();
    // every source pauses once (the GUI source ignores it)
    virtual void Pause();
    // every source continues once
    virtual void Continue();
    // once per frame: measures the frame time and advances every source by it
    virtual void Update();

    // the factor on the measured time; 1
    double GetTimeFactor() const;
    int GetNumTimeSources() const;
    Game::TimeSource* GetTimeSourceAt(int index) const;

    // the longest and shortest frame a source is handed, seconds
    static constexpr double MaxFrameTime = 0.25;
    static constexpr double MinFrameTime = 0.0001;

private:
    static TimeManager* Singleton;

    double timeFactor;
    double lastTime;   // engine seconds at the previous update
    zArray<Ptr<Game::TimeSource>> timeSourceArray;   // attach order
};

//------------------------------------------------------------------------------
inline double TimeManager::GetTimeFactor() const
{
    return this->timeFactor;
}

inline int TimeManager::GetNumTimeSources() const
{
    return this->timeSourceArray.Size();
}

inline Game::TimeSource* TimeManager::GetTimeSourceAt(int index) const
{
    return this->timeSourceArray[index].get_unsafe();
}
}
