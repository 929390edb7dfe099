/*
 * Registers the single clock instance through a static pointer that the constructor sets and the
 * destructor clears; advancing, pausing and saving are left to the base class.
 */
#include "game/inputtimesource.h"

FOUNDATION_IMPLEMENT_CLASS(Game::InputTimeSource, "Game::InputTimeSource", Game::TimeSource);

namespace Game
{
InputTimeSource* InputTimeSource::Singleton = 0;

//------------------------------------------------------------------------------
InputTimeSource::InputTimeSource()
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
InputTimeSource::~InputTimeSource()
{
    z_assert(0 != Singleton);
    // Once this is cleared, HasInstance reports false and a new source may be constructed.
    Singleton = 0;
}

//------------------------------------------------------------------------------
InputTimeSource* InputTimeSource::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool InputTimeSource::HasInstance()
{
    return 0 != Singleton;
}
}
