//------------------------------------------------------------------------------
//  physics/hingejoint.cc
//------------------------------------------------------------------------------
#include "physics/hingejoint.h"

#include "physics/odeconvert.h"

// Builds an ODE hinge from an anchor and one axis record, sending the axis parameters before the
// bodies are connected and giving ODE the placement in world space.
FOUNDATION_IMPLEMENT_CLASS(Physics::HingeJoint, "Physics::HingeJoint", Physics::Joint);

namespace Physics
{
HingeJoint::HingeJoint() :
    anchor(0.0f, 0.0f, 0.0f)
{
    this->type = Joint::HingeJoint;
}

HingeJoint::~HingeJoint() = default;

void HingeJoint::Attach(dWorldID world, dJointGroupID group, const matrix44& m)
{
    this->odeJointId = dJointCreateHinge(world, group);
    this->SendAxisParams(&dJointSetHingeParam, this->axisParams, 0);
    this->AttachBodies(m);
}

void HingeJoint::UpdateTransform(const matrix44& m)
{
    // Only the anchor takes the translation of m; the axis is a direction and is just rotated.
    const vector3 a = this->anchor * m;
    const vector3 axis = RotateByMatrix(this->axisParams.axis, m);
    dJointSetHingeAnchor(this->odeJointId, a.x, a.y, a.z);
    dJointSetHingeAxis(this->odeJointId, axis.x, axis.y, axis.z);
}

void HingeJoint::RenderDebug()
{
    if (this->IsAttached())
    {
        dVector3 a;
        // Read back from ODE, so the mark shows the joint's present world position, not the stored
        // anchor.
        dJointGetHingeAnchor(this->odeJointId, a);
        RenderAnchor(OdeToVector3(a));
    }
}
}
