#pragma once
//------------------------------------------------------------------------------
//  Physics::Ragdoll: a composite whose bodies drive the joints of an engine
//  character's skeleton.
//
//  Each body names its skeleton joint by its joint link; Bind finds the
//  joints by name once (a body whose joint the rig lacks is logged and
//  drives none). WriteJointsToCharacter then writes the bodies' poses
//  into the skeleton each frame, with the character's own animation switched
//  off and the written joints kept by the skeleton's evaluation; detaching
//  gives the skeleton back to the animation. Ragdoll bodies come to rest
//  sooner than other bodies (their own automatic disabling thresholds).
//------------------------------------------------------------------------------
#include "physics/composite.h"

class zCharacter2;
class zCharSkeleton;

namespace Physics
{
class Ragdoll : public Composite
{
    FOUNDATION_DECLARE_CLASS(Physics::Ragdoll);

public:
    Ragdoll();
    // lets go of the character
    ~Ragdoll() override;

    void Attach(dWorldID world, dSpaceID dynamicSpace, dSpaceID staticSpace) override;
    // needs the character: its skeleton goes back to the animation
    void Detach() override;

    // the character whose skeleton the ragdoll drives; counted, null allowed
    void SetCharacter(zCharacter2* character);
    zCharacter2* GetCharacter() const;
    // each body's joint link becomes its skeleton joint index; a body without a joint link
    // or naming a joint the skeleton lacks is logged and drives no joint (index -1)
    void Bind();
    // the bodies' poses into the skeleton's joints (character space)
    void WriteJointsToCharacter();

private:
    // the body drives a joint of that skeleton
    static bool IsBound(const RigidBody* body, const zCharSkeleton& skeleton);

    zCharacter2* corvCharacter;   // counted reference
};

//------------------------------------------------------------------------------
inline zCharacter2* Ragdoll::GetCharacter() const
{
    return this->corvCharacter;
}
}
