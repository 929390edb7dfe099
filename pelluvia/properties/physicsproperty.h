#pragma once
//------------------------------------------------------------------------------
//  Properties::PhysicsProperty: gives an entity a body in the physics level.
//
//  The body is a Physics::Entity of the composite the entity's "Physics"
//  attribute names ("physics:<Physics>.xml"), carrying the entity's unique id
//  as its user data so that contacts and picks lead back to the entity. While
//  the property is enabled the body is in the level: Message::SetTransform
//  moves it (and, through the transformable property, "Transform" and the
//  graphics), Message::ApplyImpulseAtPos pushes it, and after every physics
//  step in which it moved the property sends the entity one
//  Message::UpdateTransform with the body's transform and writes
//  "VelocityVector".
//
//  An entity without "Physics" (or with an empty one), or one whose composite
//  file is missing or gives no composite, gets no body: the property stays
//  disabled, says so once in the log, and leaves the entity's transform to
//  messages. Disabling takes the body out of the level but keeps it, so
//  enabling again reuses it; deactivation lets it go.
//
//  Live pool only. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "physics/entity.h"
#include "properties/abstractphysicsproperty.h"

namespace Properties
{
class PhysicsProperty : public AbstractPhysicsProperty
{
    FOUNDATION_DECLARE_CLASS(PhysicsProperty);

public:
    PhysicsProperty();
    // fatal while the body is held (deactivate first)
    ~PhysicsProperty() override;

    // SetTransform, ApplyImpulseAtPos, then the transformable property's
    void SetupAcceptedMessages() override;
    // while enabled SetTransform moves the body and ApplyImpulseAtPos pushes it; every message
    // then goes on to the transformable property
    void HandleMessage(Message::Msg* msg) override;
    // the transformable property's ("Transform"), then "VelocityVector"
    void SetupDefaultAttributes() override;
    // the move-after list
    void SetupCallbacks() override;
    // the base's (which disables), then lets the body go
    void OnDeactivate() override;
    // sends the body's transform and writes "VelocityVector" after a step that moved it
    void OnMoveAfter() override;
    Physics::Entity* GetPhysicsEntity() const override;
    // puts the body (made on first use) into the physics level at "Transform"; stays disabled
    // without a composite (see above)
    void EnablePhysics() override;
    // takes the body out of the physics level; it is kept for the next EnablePhysics
    void DisablePhysics() override;

protected:
    // a new body of the class the property uses, not yet named or placed
    virtual Physics::Entity* CreatePhysicsEntity() const;

private:
    // the composite name when the entity's body can be made; empty (logged once) otherwise
    zString GetCompositeName();

    Ptr<Physics::Entity> physicsEntity;
    bool compositeMissing;   // logged already: the entity goes without a body
};
}
FOUNDATION_REGISTER_CLASS(Properties::PhysicsProperty);
