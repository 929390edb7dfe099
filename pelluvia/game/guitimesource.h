#pragma once
//------------------------------------------------------------------------------
//  Game::GuiTimeSource: the clock of the user interface. It never pauses, so
//  the menus and windows keep animating while the game world is paused; after
//  advancing it writes its time and frame time into the framework UI server
//  and its time into the engine GUI server, which must both exist. A reset
//  writes its time there too (where they exist): a window opened before the
//  next advance (a fade's) counts its animation from the clock as it now is,
//  not from the old time, which the reset clock would need as long to reach.
//
//  A singleton, attached to the time manager last of the framework's sources.
//  Main thread only.
//------------------------------------------------------------------------------
#include "game/timesource.h"

namespace Game
{
class GuiTimeSource : public TimeSource
{
    FOUNDATION_DECLARE_CLASS(GuiTimeSource);

public:
    // fatal when one exists already
    GuiTimeSource();
    ~GuiTimeSource() override;
    // fatal when none exists
    static GuiTimeSource* Instance();
    static bool HasInstance();

    // do nothing: the interface keeps running while the game is paused
    void Pause() override;
    void Continue() override;
    // the base's update, then the time goes to the UI servers
    void UpdateTime(double frameTime) override;
    // the base's reset, then the time goes to the UI servers that exist
    void Reset() override;

private:
    static GuiTimeSource* Singleton;
};
}
