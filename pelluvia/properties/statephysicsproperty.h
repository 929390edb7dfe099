#pragma once
//------------------------------------------------------------------------------
//  Properties::StatePhysicsProperty: the body of a state object (a gate, a
//  chest), a Physics::StateEntity with one composite per state of the
//  composite file the entity's "Physics" names, one of them in the level.
//
//  Message::InternalSwitchActiveState (sent by the state property) makes the
//  named state the active one; a name the body has no state of, or a switch
//  while the property is disabled (before it has a body: no "Physics", a
//  missing composite; or with its body out of the level) is ignored.
//  Everything else is the physics property's.
//
//  Live pool only. Main thread only.
//------------------------------------------------------------------------------
#include "properties/physicsproperty.h"

namespace Properties
{
class StatePhysicsProperty : public PhysicsProperty
{
    FOUNDATION_DECLARE_CLASS(StatePhysicsProperty);

public:
    // InternalSwitchActiveState, then the physics property's
    void SetupAcceptedMessages() override;
    // switches the body's state; anything else goes to the physics property
    void HandleMessage(Message::Msg* msg) override;

protected:
    // a Physics::StateEntity
    Physics::Entity* CreatePhysicsEntity() const override;
};
}
FOUNDATION_REGISTER_CLASS(Properties::StatePhysicsProperty);
