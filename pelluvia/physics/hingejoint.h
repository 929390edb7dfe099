#pragma once
//------------------------------------------------------------------------------
//  Physics::HingeJoint: a hinge about one axis through an anchor, both given
//  in the composite's frame, with the axis's stops and motor.
//------------------------------------------------------------------------------
#include "physics/joint.h"

namespace Physics
{
class HingeJoint : public Joint
{
    FOUNDATION_DECLARE_CLASS(Physics::HingeJoint);

public:
    HingeJoint();
    ~HingeJoint() override;

    void Attach(dWorldID world, dJointGroupID group, const matrix44& m) override;
    void UpdateTransform(const matrix44& m) override;
    void RenderDebug() override;

    void SetAnchor(const vector3& v);
    const vector3& GetAnchor() const;
    // the axis record, to fill before Attach
    JointAxis& AxisParams();

private:
    vector3 anchor;
    JointAxis axisParams;
};

//------------------------------------------------------------------------------
inline void HingeJoint::SetAnchor(const vector3& v)
{
    this->anchor = v;
}

inline const vector3& HingeJoint::GetAnchor() const
{
    return this->anchor;
}

inline JointAxis& HingeJoint::AxisParams()
{
    return this->axisParams;
}
}
