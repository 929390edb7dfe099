//------------------------------------------------------------------------------
//  physics/balljoint.cc
//------------------------------------------------------------------------------
#include "physics/balljoint.h"

#include "physics/odeconvert.h"

// Creates an ODE ball joint and places its anchor in world space from the locally stored point.
FOUNDATION_IMPLEMENT_CLASS(Physics::BallJoint, "Physics::BallJoint", Physics::Joint);

namespace Physics
{
BallJoint::BallJoint() :
    anchor(0.0f, 0.0f, 0.0f)
{
    this->type = Joint::BallJoint;
}

BallJoint::~BallJoint() = default;

void BallJoint::Attach(dWorldID world, dJointGroupID group, const matrix44& m)
{
    this->odeJointId = dJointCreateBall(world, group);
    this->AttachBodies(m);
}

void BallJoint::UpdateTransform(const matrix44& m)
{
    // The anchor is transformed as a point: (0, 1, 0) under a pure translation of (5, 0, 0)
    // becomes (5, 1, 0).
    const vector3 a = this->anchor * m;
    dJointSetBallAnchor(this->odeJointId, a.x, a.y, a.z);
}

void BallJoint::RenderDebug()
{
    if (this->IsAttached())
    {
        dVector3 a;
        // Reads the anchor back from ODE, so the drawing follows the simulated joint.
        dJointGetBallAnchor(this->odeJointId, a);
        RenderAnchor(OdeToVector3(a));
    }
}
}
