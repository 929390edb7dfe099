#pragma once
//------------------------------------------------------------------------------
//  Physics::JointAxis: the parameters of one joint axis: the axis, its stops
//  (sent to ODE only when enabled), motor velocity and force, and the stop
//  and constraint softness. For a joint's second axis ODE's parameter numbers
//  are those of the first plus 256 (the next parameter group).
//------------------------------------------------------------------------------
#include "mathlib/vector3.h"

namespace Physics
{
class JointAxis
{
public:
    JointAxis();

    vector3 axis;
    bool loStopEnabled;
    bool hiStopEnabled;
    float angle;          // angular motor only: the axis angle
    float loStop;
    float hiStop;
    float velocity;
    float fmax;
    float fudgeFactor;
    float bounce;
    float cfm;
    float stopErp;
    float stopCfm;
};

//------------------------------------------------------------------------------
inline JointAxis::JointAxis() :
    axis(0.0f, 1.0f, 0.0f),
    loStopEnabled(false),
    hiStopEnabled(false),
    angle(0.0f),
    loStop(0.0f),
    hiStop(0.0f),
    velocity(0.0f),
    fmax(0.0f),
    fudgeFactor(1.0f),
    bounce(0.0f),
    cfm(0.0f),
    stopErp(0.2f),
    stopCfm(0.0f)
{
}
}
