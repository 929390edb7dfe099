//------------------------------------------------------------------------------
//  physics/universaljoint.cc
//------------------------------------------------------------------------------
#include "physics/universaljoint.h"

#include "physics/odeconvert.h"

FOUNDATION_IMPLEMENT_CLASS(Physics::UniversalJoint, "Physics::UniversalJoint", Physics::Joint);

namespace Physics
{
UniversalJoint::UniversalJoint() :
    anchor(0.0f, 0.0f, 0.0f)
{
    this->type = Joint::UniversalJoint;
    // The two default axes are at right angles, as a universal joint needs; axes filled in through
    // AxisParams should keep to that.
    this->axisParams[0].axis = vector3(0.0f, 0.0f, 1.0f);
    this->axisParams[1].axis = vector3(0.0f, 1.0f, 0.0f);
}

UniversalJoint::~UniversalJoint() = default;

void UniversalJoint::Attach(dWorldID world, dJointGroupID group, const matrix44& m)
{
    this->odeJointId = dJointCreateUniversal(world, group);
    // The last argument picks the parameter group, so each axis keeps its own stops and motor.
    this->SendAxisParams(&dJointSetUniversalParam, this->axisParams[0], 0);
    this->SendAxisParams(&dJointSetUniversalParam, this->axisParams[1], 1);
    this->AttachBodies(m);
}

void UniversalJoint::UpdateTransform(const matrix44& m)
{
    // The anchor is a point and takes the whole transform, while the axes are directions and are
    // only rotated. If m moves by (5, 0, 0) without turning, the anchor (0, 0, 0) becomes (5, 0,
    // 0) and the axis (0, 0, 1) stays as it is.
    const vector3 a = this->anchor * m;
    const vector3 axis1 = RotateByMatrix(this->axisParams[0].axis, m);
    const vector3 axis2 = RotateByMatrix(this->axisParams[1].axis, m);
    dJointSetUniversalAnchor(this->odeJointId, a.x, a.y, a.z);
    dJointSetUniversalAxis1(this->odeJointId, axis1.x, axis1.y, axis1.z);
    dJointSetUniversalAxis2(this->odeJointId, axis2.x, axis2.y, axis2.z);
}

void UniversalJoint::RenderDebug()
{
    if (this->IsAttached())
    {
        dVector3 a;
        // The anchor is read back from ODE in world coordinates, so the drawing follows the joint
        // as the bodies move; the stored anchor is in the composite's frame.
        dJointGetUniversalAnchor(this->odeJointId, a);
        RenderAnchor(OdeToVector3(a));
    }
}
}
