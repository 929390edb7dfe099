//------------------------------------------------------------------------------
//  physics/rigidbody.cc
//------------------------------------------------------------------------------
#include "physics/rigidbody.h"

#include <algorithm>

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "physics/composite.h"
#include "physics/odeconvert.h"
#include "physics/simulationspaces.h"

// Wraps one ODE body together with the shapes that give it extent and mass. Shapes are added
// between BeginShapes and EndShapes; Attach then creates the ODE body, sums the shape masses and
// places it. Around each simulation step OnStepBefore sorts the shapes into the right space and
// damps the velocities, and OnStepAfter copies the pose ODE computed into transform. The velocity,
// force and enable methods pass straight to ODE and assert that the body is attached.
FOUNDATION_IMPLEMENT_CLASS(Physics::RigidBody, "Physics::RigidBody", Foundation::RefCounted);

namespace Physics
{
// Starts at 1 because contact points use a rigid body id of 0 for no body.
unsigned int RigidBody::uniqueIdCounter = 1;

namespace
{
const float MaxAngularVelocity = 30.0f;   // radians per second
const float MaxLinearVelocity = 50.0f;    // units per second

// v scaled by the damping factor, then shortened to at most maxLen
vector3 DampVelocity(const vector3& v, float damping, float maxLen)
{
    vector3 result = v * std::clamp(1.0f - damping, 0.0f, 1.0f);
    const float len = result.len();
    if (len > maxLen)
    {
        result = result * (maxLen / len);
    }
    return result;
}
}

RigidBody::RigidBody() :
    uniqueId(uniqueIdCounter++),
    links(NumLinkTypes),
    linkIndex(-1),
    composite(0),
    entity(0),
    odeBodyId(0),
    curShapeIndex(0),
    collideWithJointedBodies(false),
    angularDamping(0.01f),
    linearDamping(0.005f),
    dampingEnabled(true)
{
    dMassSetZero(&this->mass);
}

RigidBody::~RigidBody()
{
    if (this->IsAttached())
    {
        this->Detach();
    }
}

//------------------------------------------------------------------------------
void RigidBody::BeginShapes(int num)
{
    z_assert(this->shapeArray.Size() == 0);
    this->shapeArray.SetSize(num);
    this->curShapeIndex = 0;
}

void RigidBody::AddShape(Shape* shape)
{
    z_assert(shape);
    z_assert(!shape->IsAttached());
    shape->SetRigidBody(this);
    // The entity may still be null at this point; SetEntity later hands it on to the shapes
    // already added.
    shape->SetEntity(this->entity);
    this->shapeArray[this->curShapeIndex++] = shape;
}

void RigidBody::EndShapes()
{
    z_assert(this->shapeArray.Size() == this->curShapeIndex);
}

void RigidBody::SetEntity(Entity* e)
{
    z_assert(e);
    this->entity = e;
    for (int i = 0; i < this->shapeArray.Size(); i++)
    {
        this->shapeArray[i]->SetEntity(e);
    }
}

// The inverse is kept beside the matrix because Ragdoll::WriteJointsToCharacter needs it for each
// bound body on every call.
void RigidBody::SetInitialTransform(const matrix44& m)
{
    this->initialTransform = m;
    this->inverseInitialTransform = m;
    this->inverseInitialTransform.invert();
}

//------------------------------------------------------------------------------
bool RigidBody::Attach(dWorldID world, dSpaceID space, const matrix44& m)
{
    z_assert(!this->IsAttached());
    this->odeBodyId = dBodyCreate(world);
    dBodySetData(this->odeBodyId, this);
    // The sum starts from zero on each attach. Otherwise a body of mass 5 that is detached and
    // attached again would weigh 10.
    dMassSetZero(&this->mass);
    int numAttached = 0;
    for (int i = 0; i < this->shapeArray.Size(); i++)
    {
        Shape* shape = this->shapeArray[i];
        if (!shape->Attach(space))
        {
            // the composite file's shape (a collide mesh the cache refused, a size or placement
            // out of range; the shape logged why): the body goes on with its other shapes
            LogPrintf("RigidBody::Attach(): Failed to open shape! Shape %d (a %s) of body '%s' in '%s' is left out\n",
                      i, shape->GetRtti()->GetName().Get(), this->name.Get(), this->GetCompositeName());
            continue;
        }
        numAttached++;
        dMassAdd(&this->mass, &shape->GetMass());
    }
    // A body that was given no shapes at all passes this test and stays attached, with ODE's
    // default mass.
    if ((0 == numAttached) && (this->shapeArray.Size() > 0))
    {
        // nothing left to collide or to weigh: simulated, it would fall through the level
        LogPrintf("RigidBody::Attach(): body '%s' in '%s' has no shape left and is left out\n", this->name.Get(),
                  this->GetCompositeName());
        dBodyDestroy(this->odeBodyId);
        this->odeBodyId = 0;
        dMassSetZero(&this->mass);
        // None of the shapes is attached on this path, so destroying the ODE body is all the
        // cleanup there is.
        return false;
    }
    if (this->mass.mass > 0.0)
    {
        // ODE wants the centre of mass at the body's origin; the body turns about its origin
        // as it always did, and the summed mass keeps its centre for whoever asks
        dMass bodyMass = this->mass;
        dMassTranslate(&bodyMass, -bodyMass.c[0], -bodyMass.c[1], -bodyMass.c[2]);
        dBodySetMass(this->odeBodyId, &bodyMass);
    }
    else
    {
        // only shapes without mass (meshes): ODE keeps its default mass rather than divide by 0
        LogPrintf("RigidBody::Attach(): body '%s' has no mass!\n", this->name.Get());
    }
    // Comes after odeBodyId is set, since SetTransform passes the placement to ODE only for an
    // attached body.
    this->SetTransform(m);
    return true;
}

// Only the ODE side goes away. The shape list, transform, summed mass and link index remain, which
// lets Ragdoll::Detach still find its joints afterwards.
void RigidBody::Detach()
{
    z_assert(this->IsAttached());
    for (int i = 0; i < this->shapeArray.Size(); i++)
    {
        // a shape left out by Attach was never attached
        if (this->shapeArray[i]->IsAttached())
        {
            this->shapeArray[i]->Detach();
        }
    }
    dBodyDestroy(this->odeBodyId);
    this->odeBodyId = 0;
}

// Before Attach this only stores the matrix. A refused matrix leaves both the stored transform and
// the ODE pose as they were.
void RigidBody::SetTransform(const matrix44& m)
{
    if (!IsFinite(m))
    {
        // placements come from data; ODE has no answer for NaN but to stop
        LogPrintf("RigidBody::SetTransform(): body '%s' refuses a transform that is not finite!\n",
                  this->name.Get());
        return;
    }
    this->transform = m;
    if (this->IsAttached())
    {
        dMatrix3 rot;
        Matrix44ToOdeRotation(m, rot);
        // Row 3 of the matrix holds the translation.
        dBodySetPosition(this->odeBodyId, m.m[3][0], m.m[3][1], m.m[3][2]);
        dBodySetRotation(this->odeBodyId, rot);
    }
}

// Gives the log messages a printable string even when the body has no composite.
const char* RigidBody::GetCompositeName() const
{
    return this->composite ? this->composite->GetName().Get() : "";
}

//------------------------------------------------------------------------------
void RigidBody::OnStepBefore()
{
    const SimulationSpaces* physicsLevel = SimulationSpaces::Current();
    z_assert(physicsLevel);
    const bool enabled = this->IsEnabled();
    // Shapes of a resting body are kept in the static space and move back once it is enabled. ODE
    // may disable a body by itself, so the state is compared before each step, and only shapes in
    // the wrong space are moved.
    dSpaceID space = enabled ? physicsLevel->dynamicSpace : physicsLevel->staticSpace;
    for (int i = 0; i < this->shapeArray.Size(); i++)
    {
        Shape* shape = this->shapeArray[i];
        if (shape->IsAttached() && (shape->GetSpaceId() != space))
        {
            shape->RemoveFromSpace();
            shape->AttachToSpace(space);
        }
    }
    if (enabled && this->dampingEnabled)
    {
        this->Damp();
    }
}

void RigidBody::Damp()
{
    z_assert(this->IsEnabled());
    // The speed limit is part of the damping: with a factor of 0 that velocity is neither reduced
    // nor capped.
    if (this->angularDamping > 0.0f)
    {
        const vector3 v = DampVelocity(this->GetAngularVelocity(), this->angularDamping, MaxAngularVelocity);
        dBodySetAngularVel(this->odeBodyId, v.x, v.y, v.z);
    }
    if (this->linearDamping > 0.0f)
    {
        const vector3 v = DampVelocity(this->GetLinearVelocity(), this->linearDamping, MaxLinearVelocity);
        dBodySetLinearVel(this->odeBodyId, v.x, v.y, v.z);
    }
}

// Writes transform directly instead of through SetTransform, which would send the same pose back
// to ODE.
void RigidBody::OnStepAfter()
{
    z_assert(this->IsAttached());
    OdeRotationToMatrix44(dBodyGetRotation(this->odeBodyId), this->transform);
    this->transform.set_translation(OdeToVector3(dBodyGetPosition(this->odeBodyId)));
}

//------------------------------------------------------------------------------
vector3 RigidBody::GetLinearVelocity() const
{
    z_assert(this->IsAttached());
    return OdeToVector3(dBodyGetLinearVel(this->odeBodyId));
}

vector3 RigidBody::GetAngularVelocity() const
{
    z_assert(this->IsAttached());
    return OdeToVector3(dBodyGetAngularVel(this->odeBodyId));
}

// Includes the part that comes from rotation: a body spinning at 2 radians per second about y,
// without linear motion, gives a speed of 6 at a point 3 units out along x.
vector3 RigidBody::GetPointVelocity(const vector3& worldPos) const
{
    z_assert(this->IsAttached());
    dVector3 result;
    dBodyGetPointVel(this->odeBodyId, worldPos.x, worldPos.y, worldPos.z, result);
    return OdeToVector3(result);
}

void RigidBody::ApplyImpulseAtPos(const vector3& impulse, const vector3& pos, bool multByMass)
{
    z_assert(this->IsAttached());
    const SimulationSpaces* physicsLevel = SimulationSpaces::Current();
    z_assert(physicsLevel);
    vector3 push = impulse;
    if (multByMass)
    {
        // With multByMass the impulse acts as a change of velocity: 2 on a body of mass 4 becomes
        // a push of 8.
        push = push * float(this->mass.mass);
    }
    // ODE does not wake a disabled body when a force is added, so it is enabled first.
    dBodyEnable(this->odeBodyId);
    dVector3 force;
    // ODE accumulates forces, not impulses, so the push is divided by the step size: 8 with a step
    // of 0.01 becomes a force of 800 acting for that one step.
    dWorldImpulseToForce(dBodyGetWorld(this->odeBodyId), physicsLevel->stepSize, push.x, push.y, push.z, force);
    dBodyAddForceAtPos(this->odeBodyId, force[0], force[1], force[2], pos.x, pos.y, pos.z);
}

// Drops what has been accumulated since the last step; the velocities stay.
void RigidBody::ResetForces()
{
    z_assert(this->IsAttached());
    dBodySetForce(this->odeBodyId, 0.0, 0.0, 0.0);
    dBodySetTorque(this->odeBodyId, 0.0, 0.0, 0.0);
}

void RigidBody::ResetVelocity()
{
    z_assert(this->IsAttached());
    dBodySetLinearVel(this->odeBodyId, 0.0, 0.0, 0.0);
    dBodySetAngularVel(this->odeBodyId, 0.0, 0.0, 0.0);
}

bool RigidBody::IsEnabled() const
{
    z_assert(this->IsAttached());
    return 0 != dBodyIsEnabled(this->odeBodyId);
}

// The shapes change space only at the next OnStepBefore, not here.
void RigidBody::SetEnabled(bool b)
{
    z_assert(this->IsAttached());
    if (b)
    {
        dBodyEnable(this->odeBodyId);
    }
    else
    {
        dBodyDisable(this->odeBodyId);
    }
}

void RigidBody::RenderDebug()
{
    if (this->IsAttached())
    {
        for (int i = 0; i < this->shapeArray.Size(); i++)
        {
            this->shapeArray[i]->RenderDebug(this->transform);
        }
    }
}
}
