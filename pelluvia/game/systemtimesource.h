#pragma once
//------------------------------------------------------------------------------
//  Game::SystemTimeSource: the clock of everything that animates on screen.
//  After advancing, it writes its time into the servers that animate, before
//  they run in the frame: today the physics server and the engine particle
//  server; the framework's graphics, audio, visual-effects and post-effect
//  servers take their time here as they are built (see DistributeTime).
//
//  The game may drive the visual effects from another clock for a while
//  (SetSkipEffectsTime); the other servers always get this one.
//  A singleton, attached to the time manager first of the sources. The
//  servers it writes must exist when it is updated. Main thread only.
//------------------------------------------------------------------------------
#include "game/timesource.h"

namespace Game
{
class SystemTimeSource : public TimeSource
{
    FOUNDATION_DECLARE_CLASS(SystemTimeSource);

public:
    // fatal when one exists already
    SystemTimeSource();
    ~SystemTimeSource() override;
    // fatal when none exists
    static SystemTimeSource* Instance();
    static bool HasInstance();

    // the base's update, then the time goes to the animating servers
    void UpdateTime(double frameTime) override;

    // while set, the visual-effects server is left to the game's own clock
    void SetSkipEffectsTime(bool b);
    bool GetSkipEffectsTime() const;

private:
    // writes time and frame time into every server that animates
    void DistributeTime();

    static SystemTimeSource* Singleton;
    bool skipEffectsTime;
};

//------------------------------------------------------------------------------
inline void SystemTimeSource::SetSkipEffectsTime(bool b)
{
    this->skipEffectsTime = b;
}

inline bool SystemTimeSource::GetSkipEffectsTime() const
{
    return this->skipEffectsTime;
}
}
