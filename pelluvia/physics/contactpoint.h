#pragma once
//------------------------------------------------------------------------------
//  Physics::ContactPoint: one contact found by a query: where, the normal,
//  the depth (for rays the distance along the ray), and what was hit: the
//  unique ids of the physics entity and rigid body of the hit shape (0 when
//  it has none) and its material. A plain value, copied freely.
//------------------------------------------------------------------------------
#include "mathlib/vector3.h"

namespace Physics
{
class Entity;
class RigidBody;

class ContactPoint
{
public:
    ContactPoint();

    // the physics entity hit, through the physics server's registry; null for id 0 or an
    // entity that no longer exists
    Entity* GetEntity() const;
    // the body hit, in that entity's current composite; null when there is none
    RigidBody* GetRigidBody() const;

    vector3 position;
    vector3 upVector;          // the contact normal
    float depth;
    unsigned int rigidBodyId;  // 0: the hit shape has no body
    unsigned int entityId;     // 0: the hit shape has no physics entity
    int material;              // -1: no material
};

//------------------------------------------------------------------------------
inline ContactPoint::ContactPoint() :
    position(0.0f, 0.0f, 0.0f),
    upVector(0.0f, 1.0f, 0.0f),
    depth(0.0f),
    rigidBodyId(0),
    entityId(0),
    material(-1)
{
}
}
