#pragma once
//------------------------------------------------------------------------------
//  Game::CutsceneTimeSource: the clock of the cut-scenes. It counts like
//  every time source (frame time times its factor unless paused) and is saved
//  and restored with the others in "TimeSources". Nothing in the game reads
//  it: the timed sequences of an in-game cut-scene run on the timer
//  manager's cut-scene timer. It stays made and saved because saved games
//  carry its row.
//
//  A singleton, made and attached by the cut-scene manager while that
//  manager is active. Main thread only.
//------------------------------------------------------------------------------
#include "game/timesource.h"

namespace Game
{
class CutsceneTimeSource : public TimeSource
{
    FOUNDATION_DECLARE_CLASS(CutsceneTimeSource);

public:
    // fatal when one exists already
    CutsceneTimeSource();
    ~CutsceneTimeSource() override;
    // fatal when none exists
    static CutsceneTimeSource* Instance();
    static bool HasInstance();

private:
    static CutsceneTimeSource* Singleton;
};
}
