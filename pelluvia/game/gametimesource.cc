/*
 * Guards the single clock of the game logic: the constructor records the object, the destructor
 * clears the record, and Instance hands it out without passing on ownership.
 */
#include "game/gametimesource.h"

FOUNDATION_IMPLEMENT_CLASS(Game::GameTimeSource, "Game::GameTimeSource", Game::TimeSource);

namespace Game
{
GameTimeSource* GameTimeSource::Singleton = 0;

//------------------------------------------------------------------------------
GameTimeSource::GameTimeSource()
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
GameTimeSource::~GameTimeSource()
{
    z_assert(0 != Singleton);
    // Cleared so that HasInstance turns false and another GameTimeSource may be created.
    Singleton = 0;
}

//------------------------------------------------------------------------------
GameTimeSource* GameTimeSource::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool GameTimeSource::HasInstance()
{
    return 0 != Singleton;
}
}
