#pragma once
//------------------------------------------------------------------------------
//  Physics::Hinge2Joint: two hinges in series through an anchor (a wheel on a
//  steering axle): axes (0, 1, 0) and (0, 0, 1) by default, in the
//  composite's frame, the second axis's parameters in ODE's second parameter
//  group, and the suspension's softness along the first axis.
//------------------------------------------------------------------------------
#include "physics/joint.h"

namespace Physics
{
class Hinge2Joint : public Joint
{
    FOUNDATION_DECLARE_CLASS(Physics::Hinge2Joint);

public:
    Hinge2Joint();
    ~Hinge2Joint() override;

    void Attach(dWorldID world, dJointGroupID group, const matrix44& m) override;
    void UpdateTransform(const matrix44& m) override;
    void RenderDebug() override;

    void SetAnchor(const vector3& v);
    const vector3& GetAnchor() const;
    // axis record 0 or 1, to fill before Attach
    JointAxis& AxisParams(int i);
    void SetSuspensionErp(float v);
    float GetSuspensionErp() const;
    void SetSuspensionCfm(float v);
    float GetSuspensionCfm() const;

private:
    vector3 anchor;
    float suspensionErp;
    float suspensionCfm;
    JointAxis axisParams[2];
};

//------------------------------------------------------------------------------
inline void Hinge2Joint::SetAnchor(const vector3& v)
{
    this->anchor = v;
}

inline const vector3& Hinge2Joint::GetAnchor() const
{
    return this->anchor;
}

inline JointAxis& Hinge2Joint::AxisParams(int i)
{
    z_assert((i >= 0) && (i < 2));
    return this->axisParams[i];
}

inline void Hinge2Joint::SetSuspensionErp(float v)
{
    this->suspensionErp = v;
}

inline float Hinge2Joint::GetSuspensionErp() const
{
    return this->suspensionErp;
}

inline void Hinge2Joint::SetSuspensionCfm(float v)
{
    this->suspensionCfm = v;
}

inline float Hinge2Joint::GetSuspensionCfm() const
{
    return this->suspensionCfm;
}
}
