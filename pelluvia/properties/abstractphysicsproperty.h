#pragma once
//------------------------------------------------------------------------------
//  Properties::AbstractPhysicsProperty: the enable/disable protocol that all
//  physics properties share.
//
//  An enabled physics property has its body in the physics level; activation
//  enables it, deactivation disables it. Subclasses own the body and override
//  EnablePhysics and DisablePhysics, calling this class's versions for the
//  flag. The graphics properties look for the first physics property of
//  their entity (FindIn) to decide whether their graphics follow bodies.
//
//  Live pool only. Main thread only.
//------------------------------------------------------------------------------
#include "properties/transformableproperty.h"

namespace Physics
{
class Entity;
}

namespace Properties
{
class AbstractPhysicsProperty : public TransformableProperty
{
    FOUNDATION_DECLARE_CLASS(AbstractPhysicsProperty);

public:
    AbstractPhysicsProperty();
    // an active property still enabled is disabled (this class's flag only)
    ~AbstractPhysicsProperty() override;

    // the live pool only
    int GetActiveEntityPools() const override;
    // the base's, then EnablePhysics
    void OnActivate() override;
    // DisablePhysics when enabled, then the base's
    void OnDeactivate() override;

    //--- virtual operations after the transformable property's ------------------------------
    // the body, or null; null here
    virtual Physics::Entity* GetPhysicsEntity() const;
    // fatal when enabled; sets the flag
    virtual void EnablePhysics();
    // fatal when not enabled; clears the flag
    virtual void DisablePhysics();

    bool IsEnabled() const;

    //--- for the entity's other properties ---------------------------------------------------
    // the entity's first property that is a physics property, or null
    static AbstractPhysicsProperty* FindIn(const Game::Entity* entity);
    // the body of that property when it is enabled and has one, else null
    static Physics::Entity* FindBody(const Game::Entity* entity);

private:
    bool enabled;
};

//------------------------------------------------------------------------------
inline bool AbstractPhysicsProperty::IsEnabled() const
{
    return this->enabled;
}
}
FOUNDATION_REGISTER_CLASS(Properties::AbstractPhysicsProperty);
