//------------------------------------------------------------------------------
//  physics/amotor.cc
//------------------------------------------------------------------------------
#include "physics/amotor.h"

#include "physics/odeconvert.h"

// Creates an ODE angular motor from the axis records and turns its axes with the transform it is
// given. Angles and motor parameters reach ODE only in Attach(), so the axis count and the records
// must be filled in before it.
FOUNDATION_IMPLEMENT_CLASS(Physics::AMotor, "Physics::AMotor", Physics::Joint);

namespace Physics
{
AMotor::AMotor()
{
    this->type = Joint::AMotor;
}

AMotor::~AMotor() = default;

void AMotor::SetNumAxes(int num)
{
    z_assert(num <= 3);
    this->axisParams.SetSize(num);
}

void AMotor::Attach(dWorldID world, dJointGroupID group, const matrix44& m)
{
    this->odeJointId = dJointCreateAMotor(world, group);
    // In user mode ODE does not work out the angles itself; it measures the stops against the
    // angles set in the loop.
    dJointSetAMotorMode(this->odeJointId, dAMotorUser);
    dJointSetAMotorNumAxes(this->odeJointId, this->axisParams.Size());
    for (int i = 0; i < this->axisParams.Size(); i++)
    {
        dJointSetAMotorAngle(this->odeJointId, i, this->axisParams[i].angle);
        this->SendAxisParams(&dJointSetAMotorParam, this->axisParams[i], i);
    }
    this->AttachBodies(m);
}

void AMotor::UpdateTransform(const matrix44& m)
{
    for (int i = 0; i < this->axisParams.Size(); i++)
    {
        // The record keeps its unturned axis, so repeated updates do not accumulate rotation.
        const vector3 axis = RotateByMatrix(this->axisParams[i].axis, m);
        // relative mode 0: the axis is given in world space
        dJointSetAMotorAxis(this->odeJointId, i, 0, axis.x, axis.y, axis.z);
    }
}
}
