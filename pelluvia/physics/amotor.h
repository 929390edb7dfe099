#pragma once
//------------------------------------------------------------------------------
//  Physics::AMotor: an angular motor in ODE's user mode with up to three axes,
//  each given relative to the world (turned with the composite), with its
//  angle, stops and motor parameters (axis i in ODE's parameter group i).
//  The character keeps its body upright with one.
//------------------------------------------------------------------------------
#include "physics/joint.h"
#include "util/zfixedarray.h"

namespace Physics
{
class AMotor : public Joint
{
    FOUNDATION_DECLARE_CLASS(Physics::AMotor);

public:
    AMotor();
    ~AMotor() override;

    void Attach(dWorldID world, dJointGroupID group, const matrix44& m) override;
    void UpdateTransform(const matrix44& m) override;

    // at most 3
    void SetNumAxes(int num);
    int GetNumAxes() const;
    // axis record i, to fill before Attach
    JointAxis& AxisParams(int i);

private:
    zFixedArray<JointAxis> axisParams;
};

//------------------------------------------------------------------------------
inline int AMotor::GetNumAxes() const
{
    return this->axisParams.Size();
}

inline JointAxis& AMotor::AxisParams(int i)
{
    return this->axisParams[i];
}
}
