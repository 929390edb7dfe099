#pragma once
//------------------------------------------------------------------------------
//  Physics::Shape: one collision volume, the base of the box, sphere,
//  capsule and mesh shapes.
//
//  A shape of a rigid body has a transform relative to its body, moves with
//  it and adds its mass to it; a static shape (of a composite or the level)
//  has a world transform and never moves by itself. Attach creates the ODE
//  geometry, places it and adds it to a collide space; Detach destroys it, so
//  a shape is attached exactly while it has a geometry. The geometry's user
//  data is the shape, which is how collisions find friction, bounce, sounds
//  and the entity to tell.
//
//  Category and collide bits follow ODE's rule: two geometries are tested only
//  when the category bits of one share a bit with the collide bits of the
//  other. Mesh shapes (category 1, collide 0) meet every other shape but
//  never each other.
//------------------------------------------------------------------------------
#include <ode/ode.h>

#include "foundation/refcounted.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector4.h"
#include "physics/contactpoint.h"
#include "util/zarray.h"

namespace Physics
{
class Entity;
class FilterSet;
class RigidBody;

class Shape : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Physics::Shape);

public:
    // kind codes
    enum Type
    {
        Plain = 0,
        Box = 1,
        Sphere = 2,
        Mesh = 4,
        Capsule = 5,
    };

    // the material "Metal" (-1 when the table has none), identity transform, detached
    Shape();
    // detaches an attached shape
    ~Shape() override;

    //--- virtual operations, in this order --------------------------------------------
    // draws the shape under parentTransform (while attached) with the graphics server's
    // debug shapes
    virtual void RenderDebug(const matrix44& parentTransform);
    // the level asks both shapes of a touching pair; false from either vetoes the contact
    virtual bool OnCollide(Shape* shape);
    // creates the geometry in space; the base only checks that the shape is detached
    virtual bool Attach(dSpaceID space);
    // destroys the geometry (ODE takes it out of its space)
    virtual void Detach();

    //--- placement ------------------------------------------------------------------
    // stores m; an attached static shape's geometry moves at once, a body's shape
    // follows its body instead
    void SetTransform(const matrix44& m);
    const matrix44& GetTransform() const;

    //--- what the shape is -----------------------------------------------------------
    int GetType() const;
    void SetMaterialType(int t);
    int GetMaterialType() const;
    // the body the shape belongs to (not counted); null for a static shape
    void SetRigidBody(RigidBody* body);
    RigidBody* GetRigidBody() const;
    // the physics entity the shape belongs to (not counted); null when none
    void SetEntity(Entity* e);
    Entity* GetEntity() const;
    // both written through to the geometry while attached, so that a shape can be switched
    // on and off for collisions and queries without detaching it
    void SetCategoryBits(unsigned int bits);
    unsigned int GetCategoryBits() const;
    void SetCollideBits(unsigned int bits);
    unsigned int GetCollideBits() const;
    // the debug colour: yellow static, green on an enabled body, blue on a disabled one
    vector4 GetDebugColor() const;

    //--- ODE side --------------------------------------------------------------------
    bool IsAttached() const;
    // the geometry in the space (for a body's shape the transform that wraps it); null
    // while detached
    dGeomID GetGeomId() const;
    // the space the geometry is in, null when none
    dSpaceID GetSpaceId() const;
    // the shape's mass in its body's frame; zero for shapes without mass
    const dMass& GetMass() const;
    // the shape behind a geometry of a shape, or null for a space or a foreign geometry
    static Shape* GetShapeFromGeom(dGeomID geom);

    // moving between spaces (the body does this before each step)
    void RemoveFromSpace();
    void AttachToSpace(dSpaceID space);

    // collides this attached shape against everything of the active level except what the
    // filter leaves out; at most one contact point per touching shape, into contacts
    // (cleared first)
    void Collide(const FilterSet& filterSet, zArray<ContactPoint>& contacts);

protected:
    // places the new geometry, wraps it for a body, sets bits and user data, adds it to space
    void AttachGeom(dGeomID geomId, dSpaceID space);
    // moves the mass computed around the shape's origin to its place in the body
    void TransformMass();

    int type;
    matrix44 transform;
    int materialType;
    RigidBody* rigidBody;     // not counted
    Entity* entity;           // not counted
    unsigned int categoryBits;
    unsigned int collideBits;
    dGeomID odeGeomId;
    dMass mass;
    dSpaceID odeSpaceId;

private:
    // ODE's near callback of Collide
    static void OdeNearCallback(void* data, dGeomID o1, dGeomID o2);
    // tells ODE the attached geometry moved, so that its space renews its bounds
    void MarkMoved();

    // the query in progress (one at a time, on the main thread)
    static const FilterSet* collideFilterSet;
    static zArray<ContactPoint>* collideContacts;
};

//------------------------------------------------------------------------------
inline const matrix44& Shape::GetTransform() const
{
    return this->transform;
}

inline int Shape::GetType() const
{
    return this->type;
}

inline void Shape::SetMaterialType(int t)
{
    this->materialType = t;
}

inline int Shape::GetMaterialType() const
{
    return this->materialType;
}

inline void Shape::SetRigidBody(RigidBody* body)
{
    this->rigidBody = body;
}

inline RigidBody* Shape::GetRigidBody() const
{
    return this->rigidBody;
}

inline void Shape::SetEntity(Entity* e)
{
    this->entity = e;
}

inline Entity* Shape::GetEntity() const
{
    return this->entity;
}


inline unsigned int Shape::GetCategoryBits() const
{
    return this->categoryBits;
}


inline unsigned int Shape::GetCollideBits() const
{
    return this->collideBits;
}

inline bool Shape::IsAttached() const
{
    return 0 != this->odeGeomId;
}

inline dGeomID Shape::GetGeomId() const
{
    return this->odeGeomId;
}

inline dSpaceID Shape::GetSpaceId() const
{
    return this->odeSpaceId;
}

inline const dMass& Shape::GetMass() const
{
    return this->mass;
}
}
