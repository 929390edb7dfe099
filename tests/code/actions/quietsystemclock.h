#pragma once
// The system clock of the game tests: driven by the test's frames alone, without the servers it
// would feed.
#include "game/systemtimesource.h"

namespace gametest
{
class QuietSystemClock : public Game::SystemTimeSource
{
public:
    void UpdateTime(double frameTime) override { Game::TimeSource::UpdateTime(frameTime); }
};
}
