/*
 * Keeps the one clock of its kind reachable through a static pointer, set by the constructor and
 * cleared by the destructor; callers that may run without it ask HasInstance before Instance.
 */
#include "game/cutscene/cutscenetimesource.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Game::CutsceneTimeSource, "Game::CutsceneTimeSource", Game::TimeSource);

namespace Game
{
CutsceneTimeSource* CutsceneTimeSource::Singleton = 0;

//------------------------------------------------------------------------------
CutsceneTimeSource::CutsceneTimeSource()
{
    z_assert(0 == Singleton);
    Singleton = this;
}

CutsceneTimeSource::~CutsceneTimeSource()
{
    z_assert(Singleton);
    // Cleared so that a later instance passes the constructor's check.
    Singleton = 0;
}

//------------------------------------------------------------------------------
CutsceneTimeSource* CutsceneTimeSource::Instance()
{
    z_assert(Singleton);
    return Singleton;
}

bool CutsceneTimeSource::HasInstance()
{
    return 0 != Singleton;
}
}
