#pragma once
//------------------------------------------------------------------------------
//  Game::GameTimeSource: the clock of the game logic: timers, story and the
//  world's animation that belongs to the game rather than to the screen. The
//  game pauses it through the time manager (around a cut-scene, in the menu).
//
//  A singleton, created with the other framework time sources and attached
//  to the time manager right after it. Main thread only.
//------------------------------------------------------------------------------
#include "game/timesource.h"

namespace Game
{
class GameTimeSource : public TimeSource
{
    FOUNDATION_DECLARE_CLASS(GameTimeSource);

public:
    // fatal when one exists already
    GameTimeSource();
    ~GameTimeSource() override;
    // fatal when none exists
    static GameTimeSource* Instance();
    static bool HasInstance();

private:
    static GameTimeSource* Singleton;
};
}
