#pragma once
//------------------------------------------------------------------------------
//  Physics::Ray: a ray of a length that asks the active level what it hits,
//  without simulating anything.
//
//  The vector gives the ray's direction and length together. DoRayCheck
//  places the ray with a transform and collides it against the level's
//  common space, so static shapes, resting and moving bodies are all seen;
//  each hit appends a contact point whose depth is the distance from the
//  ray's start. Shapes the exclusion set names are passed over.
//
//  The ODE ray geometry lives as long as the ray and belongs to no space. One
//  check runs at a time (main thread): the contact array of the check in
//  progress is class-wide while ODE calls back.
//------------------------------------------------------------------------------
#include <ode/ode.h>

#include "foundation/refcounted.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "physics/contactpoint.h"
#include "physics/filterset.h"
#include "util/zarray.h"

namespace Physics
{
class Ray : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Physics::Ray);

public:
    // origin (0, 0, 0), vector (0, 1, 0), nothing excluded
    Ray();
    // asserts that no check is in progress
    ~Ray() override;

    // appends a contact point per hit of the ray placed by transform to contacts; returns
    // how many were appended. A ray of no length or with numbers that are not finite hits
    // nothing.
    virtual int DoRayCheck(const matrix44& transform, zArray<ContactPoint>& contacts);

    void SetOrigin(const vector3& v);
    const vector3& GetOrigin() const;
    // direction and length; the normalised vector follows
    void SetVector(const vector3& v);
    const vector3& GetVector() const;
    void SetNormVector(const vector3& v);
    const vector3& GetNormVector() const;
    void SetExcludeFilterSet(const FilterSet& f);
    const FilterSet& GetExcludeFilterSet() const;

private:
    // ODE's near callback of DoRayCheck; the ray is the user data
    static void OdeRayCallback(void* data, dGeomID o1, dGeomID o2);

    // the contact array of the check in progress, null outside a check
    static zArray<ContactPoint>* contactsArray;

    vector3 origin;
    vector3 vec;
    vector3 normVec;
    FilterSet exclusionSet;
    dGeomID odeRayId;
    // where the check in progress starts and the way it points, in world space
    vector3 worldStart;
    vector3 worldDirection;
};

//------------------------------------------------------------------------------
//  Free ray checks through the physics server's query ray and contact points.
//------------------------------------------------------------------------------
// the contact of the ray from from to to nearest to from, copied into contact; false when
// the ray hits nothing
bool RayCheckClosestContact(const vector3& from, const vector3& to, const FilterSet& excludeSet,
                            ContactPoint& contact);
// four rays along to - from, started offset along +side, -side, +up and -up around from:
// distance becomes the nearest distance from from of any of their contacts that lies closer
// than |to - from| (which it is otherwise); false when none does. Keeps a camera in front of
// what stands between it and its target, whatever the camera's own width.
bool RayBundleCheck(const vector3& from, const vector3& to, const vector3& side, const vector3& up, float offset,
                    const FilterSet& excludeSet, float& distance);

//------------------------------------------------------------------------------
inline void Ray::SetOrigin(const vector3& v)
{
    this->origin = v;
}

inline const vector3& Ray::GetOrigin() const
{
    return this->origin;
}

inline void Ray::SetVector(const vector3& v)
{
    this->vec = v;
    this->normVec = v;
    this->normVec.norm();
}

inline const vector3& Ray::GetVector() const
{
    return this->vec;
}

inline void Ray::SetNormVector(const vector3& v)
{
    this->normVec = v;
}

inline const vector3& Ray::GetNormVector() const
{
    return this->normVec;
}

inline void Ray::SetExcludeFilterSet(const FilterSet& f)
{
    this->exclusionSet = f;
}

inline const FilterSet& Ray::GetExcludeFilterSet() const
{
    return this->exclusionSet;
}
}
