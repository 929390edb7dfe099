#include "game/systemtimesource.h"

#include "audio/server.h"
#include "graphics/server.h"
#include "particle/zparticleserver2.h"
#include "physics/server.h"
#include "posteffects/server.h"
#include "vfx/server.h"

FOUNDATION_IMPLEMENT_CLASS(Game::SystemTimeSource, "Game::SystemTimeSource", Game::TimeSource);

namespace Game
{
SystemTimeSource* SystemTimeSource::Singleton = 0;

//------------------------------------------------------------------------------
SystemTimeSource::SystemTimeSource() :
    skipEffectsTime(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
SystemTimeSource::~SystemTimeSource()
{
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
SystemTimeSource* SystemTimeSource::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool SystemTimeSource::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void SystemTimeSource::UpdateTime(double frameTime)
{
    TimeSource::UpdateTime(frameTime);
    this->DistributeTime();
}

//------------------------------------------------------------------------------
//  The one place where the animating servers learn the frame's time. In the
//  frame's order: physics (its time), visual effects (its time, unless the
//  game drives them: skipEffectsTime), audio (its time), graphics (time and
//  frame time), post effects (its time, when that server exists) and the
//  engine particle server. Each framework server adds its line here when it
//  is built, before the particle server's. Every server written must exist
//  (it need not be open).
//------------------------------------------------------------------------------
void SystemTimeSource::DistributeTime()
{
    Physics::Server::Instance()->SetTime(this->time);
    if (!this->skipEffectsTime)
    {
        VFX::Server::Instance()->SetTime(this->time);
    }
    Audio::Server::Instance()->SetTime(this->time);
    Graphics::Server::Instance()->SetTime(this->time);
    Graphics::Server::Instance()->SetFrameTime(this->frameTime);
    if (PostEffects::Server::HasInstance())
    {
        PostEffects::Server::Instance()->SetTime(this->time);
    }
    zParticleServer2::Instance()->SetTime(this->time);
}
}
