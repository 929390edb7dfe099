#include "vfx/effect.h"

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "game/timesource.h"
#include "vfx/server.h"

FOUNDATION_IMPLEMENT_CLASS(VFX::Effect, "VFX::Effect", Foundation::RefCounted);

namespace VFX
{
//------------------------------------------------------------------------------
Effect::Effect() :
    startDelay(0.0),
    duration(0.0),
    activateTime(0.0),
    startTime(0.0),
    hotspot(0.0),
    waiting(false),
    playing(false),
    finished(false),
    lookAtMode(0)
{
}

//------------------------------------------------------------------------------
Effect::~Effect()
{
}

//------------------------------------------------------------------------------
void Effect::SetEntity(Game::Entity* e)
{
    z_assert(0 != e);
    this->entity = e;
}

//------------------------------------------------------------------------------
void Effect::SetTimeSource(Game::TimeSource* source)
{
    this->timeSource = source;
}

//------------------------------------------------------------------------------
double Effect::GetTime() const
{
    if (this->timeSource.isvalid())
    {
        return this->timeSource->GetTime();
    }
    return Server::Instance()->GetTime();
}

//------------------------------------------------------------------------------
//  A followed entity without a "Transform" has no place to lend: the offset
//  then stands in the world as it is.
//------------------------------------------------------------------------------
matrix44 Effect::GetTransform() const
{
    const vector3 up(0.0f, 1.0f, 0.0f);
    if (this->entity.isvalid() && this->entity->IsActive())
    {
        matrix44 entityTransform;
        if (this->entity->HasAttr(Attr::Transform))
        {
            entityTransform = this->entity->GetMatrix44(Attr::Transform);
        }
        if (1 == this->lookAtMode)
        {
            entityTransform.lookat(this->lookAtPoint, up);
        }
        return this->transform * entityTransform;
    }
    matrix44 m = this->transform;
    if (1 == this->lookAtMode)
    {
        m.lookat(this->lookAtPoint, up);
    }
    return m;
}

//------------------------------------------------------------------------------
void Effect::Activate()
{
    z_assert(!this->IsWaiting() && !this->IsPlaying() && !this->IsFinished());
    this->activateTime = this->GetTime();
    if (this->startDelay > 0.0)
    {
        this->waiting = true;
    }
    else
    {
        this->OnStart();
    }
}

//------------------------------------------------------------------------------
void Effect::OnStart()
{
    z_assert(!this->IsPlaying() && !this->IsFinished());
    this->waiting = false;
    this->playing = true;
    this->startTime = this->GetTime();
}

//------------------------------------------------------------------------------
void Effect::OnFinish()
{
    this->waiting = false;
    this->playing = false;
    this->finished = true;
}

//------------------------------------------------------------------------------
//  Each check sees the flags as the one before left them, so an effect can
//  start and finish in one frame. A clock that went back (a loaded game, a
//  cut-scene clock reset) would otherwise keep a waiting effect waiting for
//  as long again: it starts at once instead. A playing effect whose clock went
//  back before its start would play until the clock came round to it again,
//  which may be never: the server's clock follows the GUI clock during a
//  screen fade, far ahead of the system clock it follows otherwise. It plays
//  its duration from there instead.
//------------------------------------------------------------------------------
void Effect::OnFrame()
{
    z_assert(!this->IsFinished());
    const double now = this->GetTime();

    if (this->entity.isvalid() && !this->entity->IsActive())
    {
        this->OnFinish();
    }
    if (this->IsWaiting())
    {
        const double waited = now - this->activateTime;
        if ((waited < 0.0) || (waited > (this->startDelay - this->hotspot)))
        {
            this->OnStart();
        }
    }
    if (this->IsPlaying())
    {
        if (now < this->startTime)
        {
            this->startTime = now;
        }
        if ((0.0 != this->duration) && ((now - this->startTime) > this->duration))
        {
            this->OnFinish();
        }
    }
}
}
