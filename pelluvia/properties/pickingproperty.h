#pragma once
//------------------------------------------------------------------------------
//  Properties::PickingProperty: lets an entity take part in the environment
//  query manager's mouse picking with shapes of its own, which the physics
//  ray would not see otherwise.
//
//  While active, the entity is one of the manager's picking entities: every
//  frame's mouse test is bracketed by BeginPicking (with the mouse ray) and
//  EndPicking. The property keeps the ray of the pass running; between the
//  two messages the pass is open. The shapes that the ray meets are placed
//  by the pass; until the entity has them it has no physics entity.
//
//  Active in the live pool only: a sleeping entity cannot be picked. Main
//  thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/property.h"
#include "mathlib/line3.h"

namespace Physics
{
class Entity;
}

namespace Properties
{
class PickingProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(PickingProperty);

public:
    PickingProperty();

    // BeginPicking and EndPicking, then the base's
    void SetupAcceptedMessages() override;
    // begins or ends a picking pass; anything else goes to the base
    void HandleMessage(Message::Msg* msg) override;
    // the live pool only
    int GetActiveEntityPools() const override;
    // the base's, then the entity becomes a picking entity of the environment query manager
    void OnActivate() override;
    // the entity leaves the picking entities (a pass still open ends), then the base's
    void OnDeactivate() override;

    //--- virtual operations after the property's -------------------------------------------
    // the physics entity that owns the picking shapes, or null
    virtual Physics::Entity* GetPhysicsEntity() const;

    // between BeginPicking and EndPicking
    bool IsPicking() const;
    // the ray of the open pass, or of the last one
    const line3& GetPickingRay() const;

private:
    Ptr<Physics::Entity> physicsEntity;
    line3 pickingRay;
    bool picking;
};

//------------------------------------------------------------------------------
inline bool PickingProperty::IsPicking() const
{
    return this->picking;
}

inline const line3& PickingProperty::GetPickingRay() const
{
    return this->pickingRay;
}
}
FOUNDATION_REGISTER_CLASS(Properties::PickingProperty);
