/*
 * Ties one flag, enabled, to activation: OnActivate sets it through the virtual EnablePhysics and
 * OnDeactivate clears it through DisablePhysics, so a subclass's overrides run at both points. The
 * two switches must alternate, since each asserts on the state it starts from. Other properties
 * reach the body through the static lookups, which give null while physics is off.
 */
#include "properties/abstractphysicsproperty.h"

#include "game/entity.h"
#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::AbstractPhysicsProperty, "Properties::AbstractPhysicsProperty",
                          Properties::TransformableProperty);

namespace Properties
{
//------------------------------------------------------------------------------
AbstractPhysicsProperty::AbstractPhysicsProperty() :
    enabled(false)
{
}

//------------------------------------------------------------------------------
//  A virtual call from here would reach this class only: a subclass that
//  owns a body disables it in its own OnDeactivate, before this runs.
//------------------------------------------------------------------------------
AbstractPhysicsProperty::~AbstractPhysicsProperty()
{
    if (this->enabled)
    {
        AbstractPhysicsProperty::DisablePhysics();
    }
}

//------------------------------------------------------------------------------
int AbstractPhysicsProperty::GetActiveEntityPools() const
{
    return Game::Entity::LivePool;
}

//------------------------------------------------------------------------------
void AbstractPhysicsProperty::OnActivate()
{
    // The base goes first, so an EnablePhysics override runs with the base part already activated.
    TransformableProperty::OnActivate();
    this->EnablePhysics();
}

//------------------------------------------------------------------------------
void AbstractPhysicsProperty::OnDeactivate()
{
    // Physics may have been switched off while the entity was active; without this test
    // DisablePhysics would then assert.
    if (this->enabled)
    {
        this->DisablePhysics();
    }
    TransformableProperty::OnDeactivate();
}

//------------------------------------------------------------------------------
Physics::Entity* AbstractPhysicsProperty::GetPhysicsEntity() const
{
    // With no override, FindBody yields null even while the property is enabled.
    return 0;
}

//------------------------------------------------------------------------------
void AbstractPhysicsProperty::EnablePhysics()
{
    z_assert(!this->IsEnabled());
    this->enabled = true;
}

//------------------------------------------------------------------------------
void AbstractPhysicsProperty::DisablePhysics()
{
    z_assert(this->IsEnabled());
    this->enabled = false;
}

//------------------------------------------------------------------------------
AbstractPhysicsProperty* AbstractPhysicsProperty::FindIn(const Game::Entity* entity)
{
    z_assert(0 != entity);
    // The search is by this class's RTTI, which makes the downcast valid; a null result stays null
    // through the cast.
    return static_cast<AbstractPhysicsProperty*>(entity->FindProperty(AbstractPhysicsProperty::RTTI));
}

//------------------------------------------------------------------------------
Physics::Entity* AbstractPhysicsProperty::FindBody(const Game::Entity* entity)
{
    AbstractPhysicsProperty* physicsProperty = FindIn(entity);
    if ((0 != physicsProperty) && physicsProperty->IsEnabled())
    {
        return physicsProperty->GetPhysicsEntity();
    }
    return 0;
}
}
