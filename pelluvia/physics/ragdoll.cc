//------------------------------------------------------------------------------
//  physics/ragdoll.cc
//------------------------------------------------------------------------------
#include "physics/ragdoll.h"

#include "character/zcharacter2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "mathlib/zmath.h"

// Lets simulated bodies pose a character's skeleton and hands the skeleton back afterwards.
// SetCharacter comes first, then Bind stores a joint index in each body it can match, and
// WriteJointsToCharacter uses those indices to overwrite and lock joint matrices. Detach unlocks
// the same joints and turns the animation on again, so the character has to stay set for as long
// as the ragdoll is attached.
FOUNDATION_IMPLEMENT_CLASS(Physics::Ragdoll, "Physics::Ragdoll", Physics::Composite);

namespace Physics
{
namespace
{
// the first joint of exactly that name, or -1
int FindJointIndex(const zCharSkeleton& skeleton, const zString& name)
{
    for (int i = 0; i < skeleton.GetNumJoints(); i++)
    {
        if (skeleton.GetJoint(i).name == name)
        {
            return i;
        }
    }
    return -1;
}
}

Ragdoll::Ragdoll() :
    corvCharacter(0)
{
}

// By the time the base destructor runs, a virtual Detach call would no longer reach this class's
// override, and the joints would stay locked.
Ragdoll::~Ragdoll()
{
    // detached here, while the character is still held
    if (this->IsAttached())
    {
        this->Detach();
    }
    this->SetCharacter(0);
}

// The new reference is taken before the old one is released, so setting the same character again
// is harmless: a count of 1 goes to 2 and back, where the other order would reach 0 first. The
// bodies keep their joint indices from the former skeleton until Bind runs again.
void Ragdoll::SetCharacter(zCharacter2* character)
{
    if (character)
    {
        character->AddRef();
    }
    if (this->corvCharacter)
    {
        this->corvCharacter->Release();
    }
    this->corvCharacter = character;
}

//------------------------------------------------------------------------------
void Ragdoll::Attach(dWorldID world, dSpaceID dynamicSpace, dSpaceID staticSpace)
{
    Composite::Attach(world, dynamicSpace, staticSpace);
    for (int i = 0; i < this->bodyArray.Size(); i++)
    {
        dBodyID body = this->bodyArray[i]->GetBodyId();
        // These settings live in the ODE body, which RigidBody::Attach creates anew, so they are
        // applied after each attach. A body is disabled once it stays under both thresholds for 2
        // steps.
        dBodySetAutoDisableFlag(body, 1);
        dBodySetAutoDisableSteps(body, 2);
        dBodySetAutoDisableLinearThreshold(body, 0.2);
        dBodySetAutoDisableAngularThreshold(body, 1.0);
    }
}

void Ragdoll::Detach()
{
    z_assert(this->corvCharacter);
    Composite::Detach();
    // the joints the ragdoll wrote are the skeleton's to compute again
    zCharSkeleton& skeleton = this->corvCharacter->GetSkeleton();
    for (int i = 0; i < this->bodyArray.Size(); i++)
    {
        if (IsBound(this->bodyArray[i], skeleton))
        {
            skeleton.GetJoint(this->bodyArray[i]->GetLinkIndex()).lockMatrix = false;
        }
    }
    this->corvCharacter->SetAnimEnabled(true);
}

void Ragdoll::Bind()
{
    z_assert(this->corvCharacter);
    const zCharSkeleton& skeleton = this->corvCharacter->GetSkeleton();
    for (int i = 0; i < this->bodyArray.Size(); i++)
    {
        // the ragdoll's file and the character's rig are made apart: a body without a joint of
        // the rig moves with the others but drives no joint
        RigidBody* body = this->bodyArray[i];
        // Cleared first, so a body skipped below does not keep an index from an earlier Bind.
        body->SetLinkIndex(-1);
        if (!body->IsLinkValid(RigidBody::JointNode))
        {
            LogPrintf("Ragdoll::Bind(): body '%s' of '%s' names no joint and drives none\n", body->GetName().Get(),
                      this->name.Get());
            continue;
        }
        const zString& jointName = body->GetLinkName(RigidBody::JointNode);
        const int index = FindJointIndex(skeleton, jointName);
        if (-1 == index)
        {
            LogPrintf("Ragdoll::Bind(): invalid joint name '%s'! Body '%s' of '%s' drives no joint\n",
                      jointName.Get(), body->GetName().Get(), this->name.Get());
            continue;
        }
        body->SetLinkIndex(index);
    }
}

// Rejects -1 and also an index too large for this skeleton: index 40 is unbound in a skeleton of
// 30 joints.
bool Ragdoll::IsBound(const RigidBody* body, const zCharSkeleton& skeleton)
{
    const int index = body->GetLinkIndex();
    return (index >= 0) && (index < skeleton.GetNumJoints());
}

void Ragdoll::WriteJointsToCharacter()
{
    z_assert(this->corvCharacter);
    this->corvCharacter->SetAnimEnabled(false);
    matrix44 inverse = this->transform;
    inverse.invert_affine();
    zCharSkeleton& skeleton = this->corvCharacter->GetSkeleton();
    for (int i = 0; i < this->bodyArray.Size(); i++)
    {
        RigidBody* body = this->bodyArray[i];
        if (!IsBound(body, skeleton))
        {
            continue;
        }
        zCharJoint& joint = skeleton.GetJoint(body->GetLinkIndex());
        // the body relative to the composite; the character faces the other way round y
        matrix44 local = body->GetTransform() * inverse;
        local.rotate_y(Z_PI);
        // The leftmost matrix applies first: the joint's pose is taken into the body's initial
        // frame, then carried to where the body is now. For a body still at its initial transform
        // relative to the composite, the two would cancel and leave poseMatrix, were it not for
        // the half turn.
        const matrix44 result = (joint.poseMatrix * body->GetInverseInitialTransform()) * local;
        joint.worldUnscaledMatrix = result;
        joint.worldScaledMatrix = result;
        joint.lockMatrix = true;
    }
}
}
