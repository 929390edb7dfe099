#pragma once
//------------------------------------------------------------------------------
//  Physics::Entity: the physics side of one game entity.
//
//  It owns a composite (rigid bodies, joints, static shapes), loaded by name
//  from its composite file "physics:<resourceName>.xml" or given by code,
//  attaches it to the current physics level while active, carries its
//  transform in and out of the simulation, counts collisions and answers the
//  level's per-frame and per-step calls. Each entity has a process-wide
//  unique id (from 1) under which it is registered with the physics server
//  from construction to destruction; the owning game entity's unique id is
//  its user data, so contacts lead back to game entities.
//
//  Attached to a level by Level::AttachEntity (OnActivate, then
//  OnAttachedToLevel, which leaves the bodies disabled) and removed by
//  Level::RemoveEntity. A locked entity is put back where it was locked after
//  every step in which something moved it. An entity without a composite
//  name, or whose composite file gives no composite, logs it and runs without
//  physics. Destroyed only
//  when not in a level. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "physics/composite.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Physics
{
class Level;
class Shape;

class Entity : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Physics::Entity);

public:
    // takes the next unique id and registers with the physics server (which must exist)
    Entity();
    // fatal while in a level; deactivates an active entity and unregisters
    ~Entity() override;

    //--- virtual operations, in this order ------------------------------------------
    virtual void RenderDebug();
    // loads the composite when none is set and attaches it; without resourceName, or when
    // the file gives no composite, logged and runs without physics
    virtual void OnActivate();
    // detaches the composite, which stays set
    virtual void OnDeactivate();
    // stores the level and disables the bodies: they wake when touched or enabled
    virtual void OnAttachedToLevel(Level* levl);
    virtual void OnRemovedFromLevel();
    virtual void OnStepBefore();
    // the composite's step, then the lock check
    virtual void OnStepAfter();
    // clears the collision counters, then the composite's frame start
    virtual void OnFrameBefore();
    virtual void OnFrameAfter();
    // one of the entity's shapes touched collidee: counts it and returns true, the contact is
    // made; false vetoes the contact
    virtual bool OnCollide(Shape* collidee);
    virtual void SetTransform(const matrix44& m);
    // the composite's transform, or the one set while there is no composite
    virtual matrix44 GetTransform() const;
    virtual bool HasTransformChanged() const;
    // the first body's linear velocity; zero without composite or body
    virtual vector3 GetVelocity() const;

    //--- the composite ------------------------------------------------------------------
    void SetResourceName(const zString& name);
    const zString& GetResourceName() const;
    // hands the composite the entity and the entity's transform
    void SetComposite(Composite* c);
    Composite* GetComposite() const;
    bool IsActive() const;
    // the composite is attached to a level
    bool IsAttached() const;
    Level* GetLevel() const;
    // every body of the composite; nothing without composite
    void SetEnabled(bool b);
    // true when the composite has no body or its first body is enabled; false without one
    bool IsEnabled() const;

    //--- locking: a locked entity stays where it was locked ------------------------------
    void Lock();
    // puts the entity back at the locked transform without pending forces; the bodies stay
    // disabled until something wakes them
    void Unlock();
    bool IsLocked() const;

    // the same impulse at the same world position to every body; fatal without composite
    void ApplyImpulseAtPos(const vector3& impulse, const vector3& pos, bool multByMass);

    //--- identity -----------------------------------------------------------------------
    unsigned int GetUniqueId() const;
    // the owning game entity's unique id; 0 by default
    void SetUserData(int data);
    int GetUserData() const;
    // used by the volume queries to report an entity once
    void SetQueryStamp(int stamp);
    int GetQueryStamp() const;

    //--- touches counted by OnCollide since the frame began -------------------------------
    int GetNumCollisions() const;
    int GetNumDynamicCollisions() const;
    int GetNumStaticCollisions() const;
    void ResetCollisionCounters();

protected:
    // the composites of the file "physics:<name>.xml"; empty (logged) for an empty name and
    // when it gives none
    static zArray<Ptr<Composite>> LoadComposites(const zString& name);
    // attaches the composite to the current level when it is not attached yet
    void AttachComposite();
    void DetachComposite();
    // a locked entity's attached bodies are kept disabled
    void DisableWhenLocked();

    zString resourceName;
    Ptr<Composite> composite;
    bool active;
    bool locked;
    matrix44 lockedTransform;
    Level* level;   // not counted: the level holds the entity
    matrix44 transform;

private:
    static unsigned int uniqueIdCounter;

    unsigned int uniqueId;
    int userData;
    int queryStamp;
    int numCollisions;
    int numDynamicCollisions;
    int numStaticCollisions;
};

//------------------------------------------------------------------------------
inline void Entity::SetResourceName(const zString& name)
{
    this->resourceName = name;
}

inline const zString& Entity::GetResourceName() const
{
    return this->resourceName;
}

inline Composite* Entity::GetComposite() const
{
    return this->composite.get_unsafe();
}

inline bool Entity::IsActive() const
{
    return this->active;
}

inline Level* Entity::GetLevel() const
{
    return this->level;
}

inline bool Entity::IsLocked() const
{
    return this->locked;
}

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

inline void Entity::SetQueryStamp(int stamp)
{
    this->queryStamp = stamp;
}

inline int Entity::GetQueryStamp() const
{
    return this->queryStamp;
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
