/*
 * Declares a joint that holds its anchor locally and passes it to ODE when the transform is
 * updated.
 */
#pragma once
//------------------------------------------------------------------------------
//  Physics::BallJoint: a ball-and-socket joint about an anchor point given
//  in the composite's frame.
//------------------------------------------------------------------------------
#include "physics/joint.h"

namespace Physics
{
class BallJoint : public Joint
{
    FOUNDATION_DECLARE_CLASS(Physics::BallJoint);

public:
    BallJoint();
    ~BallJoint() override;

    void Attach(dWorldID world, dJointGroupID group, const matrix44& m) override;
    // Writes straight to the ODE joint, so Attach() must have created it first.
    void UpdateTransform(const matrix44& m) override;
    void RenderDebug() override;

    // Stores the point only; an ODE joint that already exists takes it over at the next
    // UpdateTransform().
    void SetAnchor(const vector3& v);
    const vector3& GetAnchor() const;

private:
    vector3 anchor;
};

//------------------------------------------------------------------------------
inline void BallJoint::SetAnchor(const vector3& v)
{
    this->anchor = v;
}

inline const vector3& BallJoint::GetAnchor() const
{
    return this->anchor;
}
}
