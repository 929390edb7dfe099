//------------------------------------------------------------------------------
//  physics/sliderjoint.cc
//------------------------------------------------------------------------------
#include "physics/sliderjoint.h"

#include "physics/odeconvert.h"

FOUNDATION_IMPLEMENT_CLASS(Physics::SliderJoint, "Physics::SliderJoint", Physics::Joint);

namespace Physics
{
SliderJoint::SliderJoint()
{
    this->type = Joint::SliderJoint;
    this->axisParams.axis = vector3(1.0f, 0.0f, 0.0f);
}

SliderJoint::~SliderJoint() = default;

void SliderJoint::Attach(dWorldID world, dJointGroupID group, const matrix44& m)
{
    // The joint has to exist before its parameters are sent and before UpdateTransform, which sets
    // the axis on this id.
    this->odeJointId = dJointCreateSlider(world, group);
    this->SendAxisParams(&dJointSetSliderParam, this->axisParams, 0);
    this->AttachBodies(m);
}

void SliderJoint::UpdateTransform(const matrix44& m)
{
    // The axis is a direction, so it is rotated but not translated. A slider has no anchor, so the
    // position in m plays no part here.
    const vector3 axis = RotateByMatrix(this->axisParams.axis, m);
    dJointSetSliderAxis(this->odeJointId, axis.x, axis.y, axis.z);
}
}
