#pragma once
//------------------------------------------------------------------------------
//  Physics::RigidBody: one simulated body: an ODE body whose mass is the sum
//  of its collision shapes' masses.
//
//  A body is a part of a composite, which places it relative to its own
//  transform and attaches it to the level's world. Before each step the body
//  moves its shapes into the level's static space while ODE has disabled it
//  (so resting bodies never test each other) and into the dynamic space while
//  it is enabled, and damps and limits its velocities; after each step it
//  reads its transform back from ODE. Its link names tie it to graphics nodes
//  or to a skeleton joint. Attached exactly while its ODE body exists.
//------------------------------------------------------------------------------
#include <ode/ode.h>

#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "physics/shape.h"
#include "util/zfixedarray.h"
#include "util/zstring.h"

namespace Physics
{
class Composite;
class Entity;

class RigidBody : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Physics::RigidBody);

public:
    // what a link names
    enum LinkType
    {
        ModelNode = 0,
        ShadowNode,
        JointNode,
        NumLinkTypes,
    };

    // takes the next unique id (from 1)
    RigidBody();
    // detaches an attached body
    ~RigidBody() override;

    //--- building, before Attach ------------------------------------------------------
    void BeginShapes(int num);
    // the shape's body becomes this one, its entity this body's entity
    void AddShape(Shape* shape);
    void EndShapes();
    int GetNumShapes() const;
    Shape* GetShapeAt(int index) const;
    // hands the entity (not counted) to every shape
    void SetEntity(Entity* e);
    Entity* GetEntity() const;
    // the composite the body belongs to (not counted)
    void SetComposite(Composite* c);
    Composite* GetComposite() const;
    void SetName(const zString& n);
    const zString& GetName() const;
    void SetLinkName(LinkType type, const zString& n);
    const zString& GetLinkName(LinkType type) const;
    bool IsLinkValid(LinkType type) const;
    // index of the graphics entity or skeleton joint the body drives; -1 at first
    void SetLinkIndex(int i);
    int GetLinkIndex() const;
    // the place relative to the composite; keeps its inverse with it
    void SetInitialTransform(const matrix44& m);
    const matrix44& GetInitialTransform() const;
    const matrix44& GetInverseInitialTransform() const;
    // contacts with bodies sharing a joint with this one are made only when both have it set
    void SetCollideWithJointedBodies(bool b);
    bool GetCollideWithJointedBodies() const;
    void SetAngularDamping(float d);
    float GetAngularDamping() const;
    void SetLinearDamping(float d);
    float GetLinearDamping() const;
    void SetEnableDamping(bool b);
    bool GetEnableDamping() const;
    unsigned int GetUniqueId() const;

    //--- simulation --------------------------------------------------------------------
    // creates the ODE body in world, attaches the shapes to space, sums their masses and
    // places the body at m; a shape that fails to attach is logged and left out (it stays
    // listed, unattached); false (logged, not attached) when the body has shapes and none
    // of them attached
    bool Attach(dWorldID world, dSpaceID space, const matrix44& m);
    void Detach();
    bool IsAttached() const;
    // stores m; moves the ODE body when attached; a transform that is not finite is refused
    // (logged) and the body stays where it is
    void SetTransform(const matrix44& m);
    const matrix44& GetTransform() const;
    // before a step: space membership by ODE's enabled state, then damping
    void OnStepBefore();
    // after a step: the transform from the ODE body
    void OnStepAfter();
    // frame hooks of the composite; nothing to do for a plain body
    void OnFrameBefore();
    void OnFrameAfter();
    vector3 GetLinearVelocity() const;
    vector3 GetAngularVelocity() const;
    // the velocity of a world point moving with the body
    vector3 GetPointVelocity(const vector3& worldPos) const;
    // wakes the body and pushes it at a world position over one step; multByMass makes the
    // change of velocity independent of the mass
    void ApplyImpulseAtPos(const vector3& impulse, const vector3& pos, bool multByMass);
    // the accumulated force and torque become zero
    void ResetForces();
    // the linear and angular velocities become zero
    void ResetVelocity();
    bool IsEnabled() const;
    // ODE's enabled state; the composite calls these
    void SetEnabled(bool b);
    // the summed mass of the shapes (centred where the shapes put it); zero before Attach
    const dMass& GetMass() const;
    dBodyID GetBodyId() const;
    void RenderDebug();

private:
    // the damping of one step
    void Damp();
    // the composite's name for log lines; empty without one
    const char* GetCompositeName() const;

    static unsigned int uniqueIdCounter;

    matrix44 initialTransform;
    matrix44 inverseInitialTransform;
    matrix44 transform;
    unsigned int uniqueId;
    zString name;
    zFixedArray<zString> links;
    int linkIndex;
    Composite* composite;     // not counted
    Entity* entity;           // not counted
    dBodyID odeBodyId;
    dMass mass;
    int curShapeIndex;
    zFixedArray<Ptr<Shape>> shapeArray;
    bool collideWithJointedBodies;
    float angularDamping;
    float linearDamping;
    bool dampingEnabled;
};

//------------------------------------------------------------------------------
inline int RigidBody::GetNumShapes() const
{
    return this->shapeArray.Size();
}

inline Shape* RigidBody::GetShapeAt(int index) const
{
    return this->shapeArray[index];
}

inline Entity* RigidBody::GetEntity() const
{
    return this->entity;
}

inline void RigidBody::SetComposite(Composite* c)
{
    this->composite = c;
}

inline Composite* RigidBody::GetComposite() const
{
    return this->composite;
}

inline void RigidBody::SetName(const zString& n)
{
    this->name = n;
}

inline const zString& RigidBody::GetName() const
{
    return this->name;
}

inline void RigidBody::SetLinkName(LinkType type, const zString& n)
{
    this->links[type] = n;
}

inline const zString& RigidBody::GetLinkName(LinkType type) const
{
    return this->links[type];
}

inline bool RigidBody::IsLinkValid(LinkType type) const
{
    return this->links[type].IsValid();
}

inline void RigidBody::SetLinkIndex(int i)
{
    this->linkIndex = i;
}

inline int RigidBody::GetLinkIndex() const
{
    return this->linkIndex;
}

inline const matrix44& RigidBody::GetInitialTransform() const
{
    return this->initialTransform;
}

inline const matrix44& RigidBody::GetInverseInitialTransform() const
{
    return this->inverseInitialTransform;
}

inline void RigidBody::SetCollideWithJointedBodies(bool b)
{
    this->collideWithJointedBodies = b;
}

inline bool RigidBody::GetCollideWithJointedBodies() const
{
    return this->collideWithJointedBodies;
}

inline void RigidBody::SetAngularDamping(float d)
{
    this->angularDamping = d;
}

inline float RigidBody::GetAngularDamping() const
{
    return this->angularDamping;
}

inline void RigidBody::SetLinearDamping(float d)
{
    this->linearDamping = d;
}

inline float RigidBody::GetLinearDamping() const
{
    return this->linearDamping;
}

inline void RigidBody::SetEnableDamping(bool b)
{
    this->dampingEnabled = b;
}

inline bool RigidBody::GetEnableDamping() const
{
    return this->dampingEnabled;
}

inline unsigned int RigidBody::GetUniqueId() const
{
    return this->uniqueId;
}

inline bool RigidBody::IsAttached() const
{
    return 0 != this->odeBodyId;
}

inline const matrix44& RigidBody::GetTransform() const
{
    return this->transform;
}

inline const dMass& RigidBody::GetMass() const
{
    return this->mass;
}

inline dBodyID RigidBody::GetBodyId() const
{
    return this->odeBodyId;
}

inline void RigidBody::OnFrameBefore()
{
}

inline void RigidBody::OnFrameAfter()
{
}
}
