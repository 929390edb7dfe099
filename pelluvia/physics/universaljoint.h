#pragma once
//------------------------------------------------------------------------------
//  Physics::UniversalJoint: a universal joint through an anchor with two axes
//  (0, 0, 1) and (0, 1, 0) by default, given in the composite's frame; the
//  second axis's parameters go to ODE's second parameter group.
//------------------------------------------------------------------------------
#include "physics/joint.h"

namespace Physics
{
class UniversalJoint : public Joint
{
    FOUNDATION_DECLARE_CLASS(Physics::UniversalJoint);

public:
    UniversalJoint();
    ~UniversalJoint() override;

    void Attach(dWorldID world, dJointGroupID group, const matrix44& m) override;
    void UpdateTransform(const matrix44& m) override;
    void RenderDebug() override;

    void SetAnchor(const vector3& v);
    const vector3& GetAnchor() const;
    // axis record 0 or 1, to fill before Attach
    JointAxis& AxisParams(int i);

private:
    vector3 anchor;
    JointAxis axisParams[2];
};

//------------------------------------------------------------------------------
inline void UniversalJoint::SetAnchor(const vector3& v)
{
    this->anchor = v;
}

inline const vector3& UniversalJoint::GetAnchor() const
{
    return this->anchor;
}

inline JointAxis& UniversalJoint::AxisParams(int i)
{
    z_assert((i >= 0) && (i < 2));
    return this->axisParams[i];
}
}
