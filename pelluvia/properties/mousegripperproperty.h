#pragma once
//------------------------------------------------------------------------------
//  Properties::MouseGripperProperty: lets the player grab a rigid body of the
//  physics world with the mouse and drag it around.
//
//  A left click (without "LeftControl" held) on a body fixes a ball joint
//  between the body and an invisible, weightless dummy body at the clicked
//  point; every frame the dummy body is put, damped by a feedback loop, at
//  the point under the mouse at the distance where the body was grabbed, and
//  the physics step lets the joint pull the body along. An angular motor
//  damps the body's turning. A right click, letting go of the left button, a
//  pull of more than BreakForce newtons or the body's vanishing drops it.
//  Bodies of the material "Character" are never found.
//
//  The dummy body and both joints are made directly in the physics level's
//  ODE world and exist exactly while a body is held; they go with the grab
//  when the property is deactivated, and are only forgotten when their world
//  went first. Positions that are not finite never reach ODE, and a joint
//  whose pull is no longer finite breaks.
//
//  Attached to one entity (typically the player's); accepts no messages.
//  Needs the engine graphics server (for the mouse ray) and the physics
//  server; without a physics level it tracks nothing, without the framework
//  input (tools, tests) it neither grabs nor drops. Live pool only. Main
//  thread only.
//------------------------------------------------------------------------------
#include <ode/ode.h>

#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/property.h"
#include "mathlib/feedbackloop.h"
#include "mathlib/vector2.h"
#include "mathlib/vector3.h"
#include "physics/contactpoint.h"

namespace Physics
{
class Level;
class RigidBody;
}

namespace Properties
{
class MouseGripperProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(MouseGripperProperty);

public:
    // the pull, in newtons, at which the grip breaks
    static constexpr float BreakForce = 100.0f;

    MouseGripperProperty();
    // a held body is let go by deactivation
    ~MouseGripperProperty() override;

    // the live pool only
    int GetActiveEntityPools() const override;
    // "MaxDistance" and "Enabled"
    void SetupDefaultAttributes() override;
    // begin-frame, move-before, move-after, render
    void SetupCallbacks() override;
    // drops what is held, then the base's
    void OnDeactivate() override;
    // drops a vanished body, tracks the mouse, moves the dummy body
    void OnBeginFrame() override;
    // the mouse buttons: grab and release
    void OnMoveBefore() override;
    // breaks the grip when the joint pulls too hard
    void OnMoveAfter() override;
    // nothing to draw
    void OnRender() override;

    //--- state, for tests and tools -----------------------------------------------------
    bool IsHolding() const;
    // the last contact under the mouse while nothing is held; the grabbed one while holding
    const Physics::ContactPoint& GetContact() const;
    float GetGrabDistance() const;
    // the grabbed point in the grabbed body's coordinates
    const vector3& GetLocalGrabPoint() const;
    const FeedbackLoop& GetPositionLoop() const;
    // 0 while nothing is held
    dBodyID GetDummyBodyId() const;
    dJointID GetDummyJointId() const;
    dJointID GetAMotorId() const;

private:
    void Grab();
    // lets go: the dummy body and both joints go (named apart from RefCounted::Release)
    void Drop();
    // the world mouse ray's end point at that distance
    vector3 MousePoint(float length) const;
    // the held ODE body while the grip still holds it in the level of the grab; else 0
    dBodyID GetHeldBody() const;
    // the ODE objects of the grab still live in the current level's world
    bool IsGrabWorldAlive() const;

    vector2 mousePosition;
    float grabDistance;
    bool released;
    Physics::ContactPoint contact;
    vector3 localGrabPoint;
    dJointID dummyJointId;
    dJointID aMotorId;
    dJointFeedback jointFeedback;
    dBodyID dummyBodyId;
    FeedbackLoop positionLoop;
    // the level of the grab: it may be replaced, and its world destroyed, under the grip
    Ptr<Physics::Level> grabLevel;
    dWorldID grabWorldId;
};

//------------------------------------------------------------------------------
inline bool MouseGripperProperty::IsHolding() const
{
    return !this->released;
}

inline const Physics::ContactPoint& MouseGripperProperty::GetContact() const
{
    return this->contact;
}

inline float MouseGripperProperty::GetGrabDistance() const
{
    return this->grabDistance;
}

inline const vector3& MouseGripperProperty::GetLocalGrabPoint() const
{
    return this->localGrabPoint;
}

inline const FeedbackLoop& MouseGripperProperty::GetPositionLoop() const
{
    return this->positionLoop;
}

inline dBodyID MouseGripperProperty::GetDummyBodyId() const
{
    return this->dummyBodyId;
}

inline dJointID MouseGripperProperty::GetDummyJointId() const
{
    return this->dummyJointId;
}

inline dJointID MouseGripperProperty::GetAMotorId() const
{
    return this->aMotorId;
}
}
FOUNDATION_REGISTER_CLASS(Properties::MouseGripperProperty);

namespace Attr
{
// the reach of the mouse ray while nothing is held, metres
extern const FloatAttributeDefinition MaxDistance;
// declared for the data; the gripper does not read it
extern const BoolAttributeDefinition Enabled;
}
