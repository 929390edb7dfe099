#pragma once
//------------------------------------------------------------------------------
//  Game::InputTimeSource: the clock of the player's input: the intervals of
//  repeated clicks and the damping of the cameras the player steers.
//
//  A singleton, created with the other framework time sources and attached
//  to the time manager right after it. Main thread only.
//------------------------------------------------------------------------------
#include "game/timesource.h"

namespace Game
{
class InputTimeSource : public TimeSource
{
    FOUNDATION_DECLARE_CLASS(InputTimeSource);

public:
    // fatal when one exists already
    InputTimeSource();
    ~InputTimeSource() override;
    // fatal when none exists
    static InputTimeSource* Instance();
    static bool HasInstance();

private:
    static InputTimeSource* Singleton;
};
}
