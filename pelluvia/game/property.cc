/*
 * Gives derived properties their default behaviour and keeps two pieces of state: the owning
 * entity and the active flag. An entity set with SetEntity must be cleared again before the
 * property is destroyed. OnActivate and OnDeactivate must alternate, as each asserts the state the
 * other leaves. Setup, load, start and save do nothing by default, while the frame, activity and
 * pool callbacks stop the program unless overridden.
 */
#include "game/property.h"

#include "game/entity.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Game::Property, "Game::Property", Message::Port);

namespace Game
{
//------------------------------------------------------------------------------
Property::Property() :
    active(false)
{
}

//------------------------------------------------------------------------------
Property::~Property()
{
    z_assert(!this->entity.isvalid());
}

//------------------------------------------------------------------------------
int Property::GetActiveEntityPools() const
{
    // The pools are bits joined by or, so an override returning LivePool alone drops the sleeping
    // pool.
    return Entity::LivePool | Entity::SleepingPool;
}

//------------------------------------------------------------------------------
void Property::SetupDefaultAttributes()
{
}

//------------------------------------------------------------------------------
void Property::SetupCallbacks()
{
}

//------------------------------------------------------------------------------
void Property::OnActivate()
{
    z_assert(!this->IsActive());
    // An override that skips this base version leaves the flag false, so the next base
    // OnDeactivate fails its assertion.
    this->active = true;
}

//------------------------------------------------------------------------------
void Property::OnDeactivate()
{
    z_assert(this->IsActive());
    this->active = false;
}

//------------------------------------------------------------------------------
void Property::OnLoad()
{
}

//------------------------------------------------------------------------------
void Property::OnStart()
{
}

//------------------------------------------------------------------------------
void Property::OnSave()
{
}

//------------------------------------------------------------------------------
//  The callbacks are only called for the kinds a property registered; reaching
//  a base version means the registration and the overrides disagree.
//------------------------------------------------------------------------------
void Property::OnBeginFrame()
{
    // Overrides of these callbacks must not call the base version, unlike those of OnActivate and
    // OnDeactivate.
    FatalError("Property::OnBeginFrame() called (callback setup error?)");
}

void Property::OnMoveBefore()
{
    FatalError("Property::OnMoveBefore() called (callback setup error?)");
}

void Property::OnMoveAfter()
{
    FatalError("Property::OnMoveAfter() called (callback setup error?)");
}

void Property::OnRender()
{
    FatalError("Property::OnRender() called (callback setup error?)");
}

void Property::OnRenderDebug()
{
    FatalError("Property::OnRenderDebug() called (callback setup error?)");
}

void Property::OnLoseActivity()
{
    FatalError("Property::OnLoseActivity() called (callback setup error?)");
}

void Property::OnGainActivity()
{
    FatalError("Property::OnGainActivity() called (callback setup error?)");
}

void Property::OnConvertToLive()
{
    FatalError("Property::OnConvertToLive() called (callback setup error?)");
}

void Property::OnConvertToSleeping()
{
    FatalError("Property::OnConvertToSleeping() called (callback setup error?)");
}

//------------------------------------------------------------------------------
void Property::SetEntity(Entity* e)
{
    z_assert(e != 0);
    // Even setting the same entity twice fails; ClearEntity has to run in between.
    z_assert(!this->HasEntity());
    this->entity = e;
}

//------------------------------------------------------------------------------
void Property::ClearEntity()
{
    // Drops the reference without touching the active flag, so deactivation has to happen
    // separately.
    this->entity = 0;
}
}
