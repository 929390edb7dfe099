//------------------------------------------------------------------------------
//  physics/joint.cc
//------------------------------------------------------------------------------
#include "physics/joint.h"

#include <cmath>

#include "gfx2/zgfxserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "mathlib/vector4.h"

// Carries what the joint kinds share: the two bodies, the ODE joint id and the helpers that send
// axis parameters and connect the bodies. A kind has to create its ODE joint and store the id
// before it calls SendAxisParams and AttachBodies, since both use the id unchecked. Detach
// destroys the ODE joint and clears the id, which leaves the object ready for another Attach.
FOUNDATION_IMPLEMENT_CLASS(Physics::Joint, "Physics::Joint", Foundation::RefCounted);

namespace Physics
{
Joint::Joint() :
    type(InvalidType),
    odeJointId(0)
{
}

Joint::~Joint()
{
    if (this->IsAttached())
    {
        // Inside a destructor this call reaches Joint::Detach and no override, so a derived class
        // must release extras of its own in its own destructor.
        this->Detach();
    }
}

//------------------------------------------------------------------------------
void Joint::Attach(dWorldID, dJointGroupID, const matrix44&)
{
    z_assert2(false, "Physics::Joint::Attach(): a plain joint has no ODE joint kind");
}

void Joint::Detach()
{
    z_assert(this->IsAttached());
    dJointDestroy(this->odeJointId);
    this->odeJointId = 0;
}

void Joint::UpdateTransform(const matrix44&)
{
}

void Joint::RenderDebug()
{
}

void Joint::SetBodies(RigidBody* b1, RigidBody* b2)
{
    this->body1 = b1;
    this->body2 = b2;
}

//------------------------------------------------------------------------------
void Joint::AttachBodies(const matrix44& m)
{
    dBodyID bodyID1 = 0;
    dBodyID bodyID2 = 0;
    if (this->body1.isvalid())
    {
        bodyID1 = this->body1->GetBodyId();
        z_assert(0 != bodyID1);
    }
    if (this->body2.isvalid())
    {
        bodyID2 = this->body2->GetBodyId();
        z_assert(0 != bodyID2);
    }
    // ODE stores anchors and axes relative to the attached bodies, so the bodies must be connected
    // before UpdateTransform places them.
    dJointAttach(this->odeJointId, bodyID1, bodyID2);
    this->UpdateTransform(m);
}

void Joint::SendAxisParams(ParamSetter setter, const JointAxis& axis, int group)
{
    const int offset = dParamGroup * group;
    const struct
    {
        bool send;
        int param;
        float value;
    } params[] = {
        { axis.loStopEnabled, dParamLoStop, axis.loStop },
        { axis.hiStopEnabled, dParamHiStop, axis.hiStop },
        { true, dParamVel, axis.velocity },
        { true, dParamFMax, axis.fmax },
        { true, dParamFudgeFactor, axis.fudgeFactor },
        { true, dParamBounce, axis.bounce },
        { true, dParamCFM, axis.cfm },
        { true, dParamStopERP, axis.stopErp },
        { true, dParamStopCFM, axis.stopCfm },
    };
    for (const auto& p : params)
    {
        if (!p.send)
        {
            continue;
        }
        // Infinity is refused as well as NaN, so an open stop is expressed by its enabled flag and
        // not by an infinite value.
        if (!std::isfinite(p.value))
        {
            // the parameters come from composite files; ODE keeps its own value instead
            LogPrintf("Physics::Joint: joint '%s' parameter %d is not finite and is not set!\n", this->name.Get(),
                      p.param + offset);
            continue;
        }
        setter(this->odeJointId, p.param + offset, p.value);
    }
}

void Joint::RenderAnchor(const vector3& anchor)
{
    matrix44 m;
    // Scaling first keeps the 0.1 off the anchor's position.
    m.scale(vector3(0.1f, 0.1f, 0.1f));
    m.translate(anchor);
    zGfxServer2::Instance()->DrawShape(zGfxServer2::Sphere, m, vector4(1.0f, 0.0f, 1.0f, 1.0f));
}
}
