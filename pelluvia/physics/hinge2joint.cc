//------------------------------------------------------------------------------
//  physics/hinge2joint.cc
//------------------------------------------------------------------------------
#include "physics/hinge2joint.h"

#include "physics/odeconvert.h"

// Builds an ODE hinge-2 joint from settings held in the composite's frame. Attach creates the
// joint, sends the axis and suspension parameters and then connects the bodies; UpdateTransform
// converts anchor and axes to world space for ODE. The settings are read in Attach, so they must
// be filled in before it.
FOUNDATION_IMPLEMENT_CLASS(Physics::Hinge2Joint, "Physics::Hinge2Joint", Physics::Joint);

namespace Physics
{
Hinge2Joint::Hinge2Joint() :
    anchor(0.0f, 0.0f, 0.0f),
    suspensionErp(0.2f),
    suspensionCfm(0.0f)
{
    this->type = Joint::Hinge2Joint;
    this->axisParams[0].axis = vector3(0.0f, 1.0f, 0.0f);
    this->axisParams[1].axis = vector3(0.0f, 0.0f, 1.0f);
}

Hinge2Joint::~Hinge2Joint() = default;

void Hinge2Joint::Attach(dWorldID world, dJointGroupID group, const matrix44& m)
{
    this->odeJointId = dJointCreateHinge2(world, group);
    this->SendAxisParams(&dJointSetHinge2Param, this->axisParams[0], 0);
    this->SendAxisParams(&dJointSetHinge2Param, this->axisParams[1], 1);
    dJointSetHinge2Param(this->odeJointId, dParamSuspensionERP, this->suspensionErp);
    dJointSetHinge2Param(this->odeJointId, dParamSuspensionCFM, this->suspensionCfm);
    this->AttachBodies(m);
}

void Hinge2Joint::UpdateTransform(const matrix44& m)
{
    // The anchor is a point and takes the translation too, while the axes are directions and are
    // only rotated. Under a pure move by (5, 0, 0), anchor (1, 0, 0) becomes (6, 0, 0) and both
    // axes stay.
    const vector3 a = this->anchor * m;
    const vector3 axis1 = RotateByMatrix(this->axisParams[0].axis, m);
    const vector3 axis2 = RotateByMatrix(this->axisParams[1].axis, m);
    dJointSetHinge2Anchor(this->odeJointId, a.x, a.y, a.z);
    const dReal odeAxis1[3] = { axis1.x, axis1.y, axis1.z };
    const dReal odeAxis2[3] = { axis2.x, axis2.y, axis2.z };
    dJointSetHinge2Axes(this->odeJointId, odeAxis1, odeAxis2);
}

void Hinge2Joint::RenderDebug()
{
    // Before Attach there is no ODE joint to ask.
    if (this->IsAttached())
    {
        dVector3 a;
        dJointGetHinge2Anchor(this->odeJointId, a);
        RenderAnchor(OdeToVector3(a));
    }
}
}
