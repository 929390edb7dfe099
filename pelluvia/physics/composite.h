#pragma once
//------------------------------------------------------------------------------
//  Physics::Composite: one physics object as a whole: rigid bodies, the
//  joints between them and static shapes, with one transform.
//
//  The composite places each body at its initial transform times the
//  composite's transform, attaches bodies, joints and static shapes to the
//  level's world and spaces, hands the per-step and per-frame calls on to its
//  bodies, follows its first (master) body after each step, and decides once
//  a frame whether its transform changed. Static shapes always sit exactly at
//  the composite's transform; one that cannot attach (a collide mesh the
//  mesh cache refused) is logged and left unattached. A body none of whose
//  shapes attaches is left out of the composite for good (the next body
//  becomes the master), and so are the joints that join it: an attached
//  composite holds attached bodies only. Filling (Begin/Add/End of bodies,
//  joints and shapes) happens while detached.
//------------------------------------------------------------------------------
#include <ode/ode.h>

#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "mathlib/matrix44.h"
#include "physics/joint.h"
#include "physics/rigidbody.h"
#include "physics/shape.h"
#include "util/zfixedarray.h"
#include "util/zstring.h"

namespace Physics
{
class Entity;

class Composite : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Physics::Composite);

public:
    Composite();
    // detaches an attached composite and lets go of everything
    ~Composite() override;

    //--- virtual operations, in this order --------------------------------------------
    // bodies to the world and the dynamic space, joints to the world, static shapes to the
    // static space
    virtual void Attach(dWorldID world, dSpaceID dynamicSpace, dSpaceID staticSpace);
    virtual void Detach();
    virtual void BeginBodies(int num);
    virtual void AddBody(RigidBody* body);
    virtual void EndBodies();
    virtual void BeginJoints(int num);
    virtual void AddJoint(Joint* joint);
    virtual void EndJoints();
    virtual void BeginShapes(int num);
    virtual void AddShape(Shape* shape);
    virtual void EndShapes();

    //--- contents ---------------------------------------------------------------------
    void SetName(const zString& n);
    const zString& GetName() const;
    // hands the entity (not counted) to every body and static shape
    void SetEntity(Entity* e);
    Entity* GetEntity() const;
    int GetNumBodies() const;
    RigidBody* GetBodyAt(int index) const;
    int GetNumJoints() const;
    Joint* GetJointAt(int index) const;
    int GetNumShapes() const;
    Shape* GetShapeAt(int index) const;
    // the first body, or null
    RigidBody* GetMasterBody() const;
    bool HasBodyWithName(const zString& name) const;
    RigidBody* GetBodyByName(const zString& name) const;
    // null for 0 or an id no body has
    RigidBody* FindBodyByUniqueId(unsigned int id) const;
    // any body has a non-empty link of that kind
    bool HasLinkType(RigidBody::LinkType type) const;

    //--- simulation --------------------------------------------------------------------
    bool IsAttached() const;
    // moves bodies, joints and static shapes along when attached
    void SetTransform(const matrix44& m);
    const matrix44& GetTransform() const;
    bool HasTransformChanged() const;
    void SetEnabled(bool b);
    // true without bodies, else the master body's state
    bool IsEnabled() const;
    void ResetForces();
    void OnStepBefore();
    // bodies read back; the composite follows its master body
    void OnStepAfter();
    void OnFrameBefore();
    // the transform-change test of the frame
    void OnFrameAfter();
    void RenderDebug();

private:
    // attaches the bodies; a body left out by its Attach leaves the body array
    void AttachBodies(dWorldID world, dSpaceID dynamicSpace);
    // a joint's body that Attach left out (a null body is the static environment)
    static bool IsLeftOut(const RigidBody* body);

protected:
    zString name;
    matrix44 frameBeginTransform;
    matrix44 transform;
    bool transformChanged;
    bool transformWasSet;
    zFixedArray<Ptr<RigidBody>> bodyArray;
    zFixedArray<Ptr<Joint>> jointArray;
    zFixedArray<Ptr<Shape>> shapeArray;
    int curBodyIndex;
    int curJointIndex;
    int curShapeIndex;
    Entity* entity;           // not counted
    bool inBeginBodies;
    bool inBeginJoints;
    bool inBeginShapes;
    bool isAttached;
};

//------------------------------------------------------------------------------
inline void Composite::SetName(const zString& n)
{
    this->name = n;
}

inline const zString& Composite::GetName() const
{
    return this->name;
}

inline Entity* Composite::GetEntity() const
{
    return this->entity;
}

inline int Composite::GetNumBodies() const
{
    return this->bodyArray.Size();
}

inline RigidBody* Composite::GetBodyAt(int index) const
{
    return this->bodyArray[index];
}

inline int Composite::GetNumJoints() const
{
    return this->jointArray.Size();
}

inline Joint* Composite::GetJointAt(int index) const
{
    return this->jointArray[index];
}

inline int Composite::GetNumShapes() const
{
    return this->shapeArray.Size();
}

inline Shape* Composite::GetShapeAt(int index) const
{
    return this->shapeArray[index];
}

inline RigidBody* Composite::GetMasterBody() const
{
    return (this->bodyArray.Size() > 0) ? this->bodyArray[0].get() : 0;
}

inline bool Composite::IsAttached() const
{
    return this->isAttached;
}

inline const matrix44& Composite::GetTransform() const
{
    return this->transform;
}

inline bool Composite::HasTransformChanged() const
{
    return this->transformChanged;
}
}
