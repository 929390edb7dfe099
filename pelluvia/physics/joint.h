#pragma once
//------------------------------------------------------------------------------
//  Physics::Joint: the base of the joints that constrain two rigid bodies of
//  a composite, or one body against the static environment (a null body).
//
//  A joint keeps its anchor and axes in the composite's frame. When the
//  composite attaches, the joint creates its ODE joint, sends its parameters,
//  attaches the bodies (which must be attached already) and moves anchor and
//  axes into the world with the composite's transform; UpdateTransform does
//  the last again whenever the composite moves. Points go through the whole
//  transform, axes through its 3x3 part. Attached exactly while the ODE joint
//  exists.
//------------------------------------------------------------------------------
#include <ode/ode.h>

#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "physics/jointaxis.h"
#include "physics/rigidbody.h"
#include "util/zstring.h"

namespace Physics
{
class Joint : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Physics::Joint);

public:
    // kind codes
    enum Type
    {
        BallJoint = 0,
        HingeJoint,
        UniversalJoint,
        SliderJoint,
        Hinge2Joint,
        AMotor,
        InvalidType = 7,
    };

    Joint();
    // detaches an attached joint
    ~Joint() override;

    //--- virtual operations, in this order --------------------------------------------
    // creates the ODE joint in world and group (0: none), sends the parameters, attaches
    // the bodies and places anchor and axes by m; the base has no ODE joint kind
    virtual void Attach(dWorldID world, dJointGroupID group, const matrix44& m);
    virtual void Detach();
    // anchor and axes into the world by m
    virtual void UpdateTransform(const matrix44& m);
    virtual void RenderDebug();

    // a null body is the static environment
    void SetBodies(RigidBody* body1, RigidBody* body2);
    RigidBody* GetBody1() const;
    RigidBody* GetBody2() const;
    int GetType() const;
    void SetName(const zString& n);
    const zString& GetName() const;
    bool IsAttached() const;
    dJointID GetJointId() const;

protected:
    // ODE's parameter setter of one joint kind
    typedef void (*ParamSetter)(dJointID, int, dReal);

    // attaches the ODE joint to the bodies, then UpdateTransform (m); the kinds call it
    // after creating the joint and sending the parameters
    void AttachBodies(const matrix44& m);
    // the axis record's parameters, in field order; group 1 is the second axis (+256); a value
    // that is not finite is logged and left to ODE's default
    void SendAxisParams(ParamSetter setter, const JointAxis& axis, int group);
    // a sphere of 0.1 at a world point, the anchor marker of the joints that have one
    static void RenderAnchor(const vector3& anchor);

    int type;
    dJointID odeJointId;
    Ptr<RigidBody> body1;
    Ptr<RigidBody> body2;
    zString name;
};

//------------------------------------------------------------------------------
inline RigidBody* Joint::GetBody1() const
{
    return this->body1.get_unsafe();
}

inline RigidBody* Joint::GetBody2() const
{
    return this->body2.get_unsafe();
}

inline int Joint::GetType() const
{
    return this->type;
}

inline void Joint::SetName(const zString& n)
{
    this->name = n;
}

inline const zString& Joint::GetName() const
{
    return this->name;
}

inline bool Joint::IsAttached() const
{
    return 0 != this->odeJointId;
}

inline dJointID Joint::GetJointId() const
{
    return this->odeJointId;
}
}
