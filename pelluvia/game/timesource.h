#pragma once
//------------------------------------------------------------------------------
//  Game::TimeSource: a clock of the framework. It advances by the frame time
//  the time manager hands it once per frame, scaled by its time factor, and
//  stands still while paused; the time manager saves its time and factor with
//  the game, keyed by the source's class name.
//
//  Pausing counts: every Pause needs its own Continue before the clock runs
//  again, so two independent callers (a cut-scene and the in-game menu) can
//  pause the same source. A paused source still records the frame time.
//
//  The concrete sources (system, game, input, GUI, and the game's own) are
//  singletons derived from this class. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/refcounted.h"

namespace Db2
{
class Reader;
class Writer;
}

namespace Game
{
class TimeSource : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(TimeSource);

public:
    // time 0, running, factor 1, frame time 0.001
    TimeSource();
    ~TimeSource() override;

    //--- virtual operations after the root's --------------------------------------
    // time and pause counter to 0; the time manager calls it on attach
    virtual void OnActivate();
    // the time manager calls it on removal
    virtual void OnDeactivate();
    // takes time and factor from the reader's current row; unpaused, frame time 0
    virtual void OnLoad(Db2::Reader* dbReader);
    // writes one row keyed by the class name into the writer, which must be open
    virtual void OnSave(Db2::Writer* dbWriter);
    // time and pause counter to 0
    virtual void Reset();
    // one more pause
    virtual void Pause();
    // one pause less; a running source stays running
    virtual void Continue();
    // records the frame time and, unless paused, advances by it times the factor
    virtual void UpdateTime(double frameTime);

    // seconds
    double GetTime() const;
    // the last frame time handed in, seconds
    double GetFrameTime() const;
    void SetTimeFactor(float factor);
    float GetTimeFactor() const;
    bool IsPaused() const;
    // the graphics frame number, so that a client can tell whether it already ran this frame
    int GetFrameId() const;

protected:
    double frameTime;
    double time;
    int pauseCounter;
    float timeFactor;
};

//------------------------------------------------------------------------------
inline double TimeSource::GetTime() const
{
    return this->time;
}

inline double TimeSource::GetFrameTime() const
{
    return this->frameTime;
}

inline void TimeSource::SetTimeFactor(float factor)
{
    this->timeFactor = factor;
}

inline float TimeSource::GetTimeFactor() const
{
    return this->timeFactor;
}

inline bool TimeSource::IsPaused() const
{
    return this->pauseCounter > 0;
}
}

//------------------------------------------------------------------------------
//  The columns of the "TimeSources" table of the game database: one row per
//  source, keyed by its class name.
//------------------------------------------------------------------------------
namespace Attr
{
extern const StringAttributeDefinition TimeSourceId;
extern const IntAttributeDefinition TimeSourceFrameId;   // carried in rows, read by nobody
extern const FloatAttributeDefinition TimeSourceTime;
extern const FloatAttributeDefinition TimeSourceFactor;
}
