#pragma once
//------------------------------------------------------------------------------
//  Physics::ProbeSphere: a sphere that never makes contacts and instead
//  reports what it touches.
//
//  Its user attaches and places it, then calls Check: the probe collides
//  itself against the active level (leaving out probes, triggers and its
//  owner's shapes) and records whether it touched entities or static shapes,
//  the game entities touched (once per touching shape) and the depth and
//  direction of the deepest static contact. Game entities are found through
//  the lookup the game side installs (SetGameEntityLookup), so the physics
//  layer does not depend on the game's entity classes.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "physics/sphereshape.h"
#include "util/zarray.h"

namespace Physics
{
class ProbeSphere : public SphereShape
{
    FOUNDATION_DECLARE_CLASS(Physics::ProbeSphere);

public:
    // the live game entity behind a physics entity's unique id, or null; the result is held
    // by the probe until its next Check
    typedef Foundation::RefCounted* (*GameEntityLookup)(unsigned int physicsEntityId);

    ProbeSphere();
    ~ProbeSphere() override;

    // a sphere in white, or yellow while it holds contacts
    void RenderDebug(const matrix44& parentTransform) override;
    // never a contact; a touch of anything but another probe or a character still counts for
    // the probe's entity
    bool OnCollide(Shape* shape) override;

    // what the attached, placed probe touches now
    void Check();
    bool HasCollidedWithEntities() const;
    bool HasCollidedWithStaticShapes() const;
    // the game entities touched, once per touching shape
    const zArray<Ptr<Foundation::RefCounted>>& GetTouchedEntities() const;
    const zArray<ContactPoint>& GetContacts() const;
    float GetDeepestStaticDepth() const;
    // normalised, from the probe's centre to the deepest static contact; zero when none
    const vector3& GetDeepestStaticDirection() const;
    // the physics entity whose shapes the probe ignores (not counted); null for none
    void SetOwner(Entity* e);
    Entity* GetOwner() const;

    static void SetGameEntityLookup(GameEntityLookup lookup);

private:
    static GameEntityLookup gameEntityLookup;

    bool collidedWithEntities;
    bool collidedWithStatic;
    zArray<ContactPoint> contacts;
    zArray<Ptr<Foundation::RefCounted>> touchedEntities;
    Entity* owner;   // not counted
    float deepestStaticDepth;
    vector3 deepestStaticDirection;
};

//------------------------------------------------------------------------------
inline bool ProbeSphere::HasCollidedWithEntities() const
{
    return this->collidedWithEntities;
}

inline bool ProbeSphere::HasCollidedWithStaticShapes() const
{
    return this->collidedWithStatic;
}

inline const zArray<Ptr<Foundation::RefCounted>>& ProbeSphere::GetTouchedEntities() const
{
    return this->touchedEntities;
}

inline const zArray<ContactPoint>& ProbeSphere::GetContacts() const
{
    return this->contacts;
}

inline float ProbeSphere::GetDeepestStaticDepth() const
{
    return this->deepestStaticDepth;
}

inline const vector3& ProbeSphere::GetDeepestStaticDirection() const
{
    return this->deepestStaticDirection;
}

inline void ProbeSphere::SetOwner(Entity* e)
{
    this->owner = e;
}

inline Entity* ProbeSphere::GetOwner() const
{
    return this->owner;
}
}
FOUNDATION_REGISTER_CLASS(Physics::ProbeSphere);
