#pragma once
//------------------------------------------------------------------------------
//  Physics::CharEntity: a walking character: an upright capsule body pushed
//  towards a desired velocity and held on the ground by a ray, plus an
//  optional ragdoll composite bound to the character's skeleton.
//
//  The transform handed in and out is the feet's: the body's origin sits
//  radius + hover above them, and only the heading of a set transform
//  survives (the character always stands upright). Before each step the body
//  gets the force that brings it to the desired horizontal velocity and pulls
//  its feet onto the ground found by a ray below them; a character without
//  desired velocity falls asleep. The ragdoll needs an engine character to
//  bind to (SetCharacter): without one, or when the first composite of its
//  file is no ragdoll, it is left out, logged.
//  New bodies are built on every activation and released on deactivation.
//  Main thread only.
//------------------------------------------------------------------------------
#include "physics/amotor.h"
#include "physics/entity.h"
#include "physics/filterset.h"
#include "physics/rigidbody.h"

class zCharacter2;

namespace Physics
{
class CharEntity : public Entity
{
    FOUNDATION_DECLARE_CLASS(Physics::CharEntity);

public:
    CharEntity();
    ~CharEntity() override;

    // builds the default and the ragdoll composite and attaches the default one
    void OnActivate() override;
    // releases everything OnActivate built, and the character
    void OnDeactivate() override;
    // the walking force of one step
    void OnStepBefore() override;
    // the base's count, and no contact with what the ground filter leaves out
    bool OnCollide(Shape* collidee) override;
    // m is the feet's transform
    void SetTransform(const matrix44& m) override;
    // upright, at the feet, facing the heading (the ragdoll's own while it is active)
    matrix44 GetTransform() const override;
    // the desired velocity, not the body's
    vector3 GetVelocity() const override;

    //--- virtual operations after the base's -------------------------------------------
    // the capsule body "CharEntityBody" with an angular motor that keeps it upright
    virtual void CreateDefaultComposite();
    // the ragdoll of resourceName bound to the character; nothing without resourceName
    virtual void CreateRagdollComposite();

    // the velocity for the next frame, scaled so that the frame's movement stays within
    // maxMovement
    void SetDesiredVelocity(const vector3& velocity, float maxMovement);
    const vector3& GetDesiredVelocity() const;
    // the horizontal direction the character faces from now on (GetTransform looks along it);
    // a zero vector keeps the facing of the last transform
    void SetDesiredHeading(const vector3& h);
    const vector3& GetDesiredHeading() const;
    // the engine character the ragdoll drives (counted); null allowed
    void SetCharacter(zCharacter2* character);
    zCharacter2* GetCharacter() const;
    // what the ground ray and the contacts leave out
    void SetGroundFilterSet(const FilterSet& f);
    const FilterSet& GetGroundFilterSet() const;
    // the material under the feet at the last measure, -1 when none
    int GetGroundMaterial() const;
    // the velocity the last step aimed at (vertical part from the ground distance)
    const vector3& GetTargetVelocity() const;
    RigidBody* GetBaseBody() const;
    Composite* GetRagdollComposite() const;
    float GetRadius() const;
    float GetHeight() const;
    float GetHover() const;

private:
    // the distance of the feet above the ground (2 * radius when nothing is below them)
    float MeasureGround();

    vector3 desiredVelocity;
    vector3 heading;
    float maxMovement;
    Ptr<RigidBody> baseBody;
    Ptr<AMotor> aMotor;
    Ptr<Composite> defaultComposite;
    Ptr<Composite> ragdollComposite;
    float radius;
    float height;
    float hover;
    zCharacter2* character;   // counted
    bool ragdollActive;
    int groundMaterial;
    FilterSet groundFilterSet;
    bool atRest;
    vector3 targetVelocity;
};

//------------------------------------------------------------------------------
inline const vector3& CharEntity::GetDesiredVelocity() const
{
    return this->desiredVelocity;
}

inline void CharEntity::SetDesiredHeading(const vector3& h)
{
    this->heading = h;
}

inline const vector3& CharEntity::GetDesiredHeading() const
{
    return this->heading;
}

inline zCharacter2* CharEntity::GetCharacter() const
{
    return this->character;
}

inline void CharEntity::SetGroundFilterSet(const FilterSet& f)
{
    this->groundFilterSet = f;
}

inline const FilterSet& CharEntity::GetGroundFilterSet() const
{
    return this->groundFilterSet;
}

inline int CharEntity::GetGroundMaterial() const
{
    return this->groundMaterial;
}

inline const vector3& CharEntity::GetTargetVelocity() const
{
    return this->targetVelocity;
}

inline RigidBody* CharEntity::GetBaseBody() const
{
    return this->baseBody.get_unsafe();
}

inline Composite* CharEntity::GetRagdollComposite() const
{
    return this->ragdollComposite.get_unsafe();
}

inline float CharEntity::GetRadius() const
{
    return this->radius;
}

inline float CharEntity::GetHeight() const
{
    return this->height;
}

inline float CharEntity::GetHover() const
{
    return this->hover;
}
}
