#pragma once
//------------------------------------------------------------------------------
//  The clock the game's windows blink and fade by: the system time source's,
//  which runs on while the game is paused.
//------------------------------------------------------------------------------
#include "game/systemtimesource.h"

namespace UI::InterfaceClock
{
// seconds of the system time source; 0 where none runs (windows shown alone)
inline double Now()
{
    return Game::SystemTimeSource::HasInstance() ? Game::SystemTimeSource::Instance()->GetTime() : 0.0;
}
}
