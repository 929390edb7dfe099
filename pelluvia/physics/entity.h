#pragma once
//------------------------------------------------------------------------------
//  Physics::Entity: the physics side of one game entity, as far as its
//  collision shapes and bodies need it: a process-wide unique id (from 1),
//  the game entity's unique id as user data, and the collision hook that
//  decides whether a touch of one of its shapes makes a contact.
//
//  The shapes and bodies only point at their entity (not counted); the
//  entity's composite, its level attachment and its per-frame work belong to
//  the physics world services built on this class.
//------------------------------------------------------------------------------
#include "foundation/refcounted.h"

namespace Physics
{
class Shape;

class Entity : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Physics::Entity);

public:
    // takes the next unique id
    Entity();
    ~Entity() override;

    // one of the entity's shapes touched collidee (a shape of another entity or none):
    // counts it and returns true, the contact is made; false vetoes the contact
    virtual bool OnCollide(Shape* collidee);

    unsigned int GetUniqueId() const;
    // the owning game entity's unique id; 0 by default
    void SetUserData(int data);
    int GetUserData() const;
    // touches counted by OnCollide: all, of shapes with a rigid body, of shapes without
    int GetNumCollisions() const;
    int GetNumDynamicCollisions() const;
    int GetNumStaticCollisions() const;
    void ResetCollisionCounters();

private:
    static unsigned int uniqueIdCounter;

    unsigned int uniqueId;
    int userData;
    int numCollisions;
    int numDynamicCollisions;
    int numStaticCollisions;
};

//------------------------------------------------------------------------------
inline unsigned int Entity::GetUniqueId() const
{
    return this->uniqueId;
}

inline void Entity::SetUserData(int data)
{
    this->userData = data;
}

inline int Entity::GetUserData() const
{
    return this->userData;
}

inline int Entity::GetNumCollisions() const
{
    return this->numCollisions;
}

inline int Entity::GetNumDynamicCollisions() const
{
    return this->numDynamicCollisions;
}

inline int Entity::GetNumStaticCollisions() const
{
    return this->numStaticCollisions;
}
}
