#pragma once
//------------------------------------------------------------------------------
//  Physics::SliderJoint: a slider along one axis ((1, 0, 0) by default) given
//  in the composite's frame, with the axis's stops and motor.
//------------------------------------------------------------------------------
#include "physics/joint.h"

namespace Physics
{
class SliderJoint : public Joint
{
    FOUNDATION_DECLARE_CLASS(Physics::SliderJoint);

public:
    SliderJoint();
    ~SliderJoint() override;

    void Attach(dWorldID world, dJointGroupID group, const matrix44& m) override;
    void UpdateTransform(const matrix44& m) override;

    // the axis record, to fill before Attach
    JointAxis& AxisParams();

private:
    JointAxis axisParams;
};

//------------------------------------------------------------------------------
inline JointAxis& SliderJoint::AxisParams()
{
    return this->axisParams;
}
}
