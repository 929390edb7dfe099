#pragma once
//------------------------------------------------------------------------------
//  Properties::ChaseCameraProperty: a camera that follows its entity from
//  behind, at a distance and angle the player changes (Message::CameraOrbit,
//  Message::CameraDistance, Message::CameraReset), damped by two feedback
//  loops (the camera's position and the point it looks at), and pulled in
//  front of whatever stands between the entity and where the camera wants
//  to be, so that walls never hide the character.
//
//  Theta (up and down) stays within "CameraLowStop".."CameraHighStop"
//  degrees; rho (around) is free; the distance stays within
//  "CameraMinDistance".."CameraMaxDistance". Orbiting uses input time, so a
//  paused input clock orbits nothing. The loops step at 0.1 ms of input time
//  and catch up at most the last half second: a long hitch costs a bounded
//  frame. A camera that still sits at the origin (the level's first frame)
//  jumps to its place instead of gliding there.
//
//  The obstacle test casts four rays around the line of sight; the entity's
//  own physics body and shapes of the material "Probe" are not obstacles.
//  Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "mathlib/feedbackloop.h"
#include "properties/cameraproperty.h"

namespace Properties
{
class ChaseCameraProperty : public CameraProperty
{
    FOUNDATION_DECLARE_CLASS(ChaseCameraProperty);

public:
    ChaseCameraProperty();

    // CameraOrbit, CameraReset, CameraDistance, then the base's
    void SetupAcceptedMessages() override;
    // the three camera messages; nothing else is passed on
    void HandleMessage(Message::Msg* msg) override;
    // the base's and the chase attributes
    void SetupDefaultAttributes() override;
    // the base's, then the angles and distance from the entity's heading
    void OnActivate() override;
    // places the camera while this entity holds the camera focus, then the base's
    void OnRender() override;
    // restarts both loops where the camera is, then the base's
    void OnObtainFocus() override;

    //--- virtual operations after the camera property's ------------------------------------
    // where the camera may stand on the way from the look-at point to the goal
    virtual vector3 ProbeCameraPosition(const vector3& from, const vector3& to);
    // rho from the entity's heading, theta "CameraDefaultTheta", distance "CameraDistance"
    virtual void ResetCameraAngles();
    // turns by the amounts times "CameraAngularVelocity" times the input frame time
    virtual void OrbitCamera(float horizontal, float vertical);
    // moves by the amount times "CameraDistanceStep", clamped
    virtual void ChangeCameraDistance(float amount);
    // computes the goal, probes it, advances the loops and places the camera
    virtual void UpdateChaseCamera();

    // radians; theta up and down, rho around
    float GetTheta() const;
    float GetRho() const;
    // metres
    float GetDistance() const;

private:
    // both loops at rest at position and lookAt from the input time's now
    void ResetLoops(const vector3& position, const vector3& lookAt);

    float theta;
    float rho;
    float distance;
    FeedbackLoop positionLoop;
    FeedbackLoop lookAtLoop;
};

//------------------------------------------------------------------------------
inline float ChaseCameraProperty::GetTheta() const
{
    return this->theta;
}

inline float ChaseCameraProperty::GetRho() const
{
    return this->rho;
}

inline float ChaseCameraProperty::GetDistance() const
{
    return this->distance;
}
}
FOUNDATION_REGISTER_CLASS(Properties::ChaseCameraProperty);

namespace Attr
{
// metres behind the entity after a reset
extern const FloatAttributeDefinition CameraDistance;
extern const FloatAttributeDefinition CameraMinDistance;
extern const FloatAttributeDefinition CameraMaxDistance;
// metres per unit of a distance message
extern const FloatAttributeDefinition CameraDistanceStep;
// the look-at point relative to the entity, in its own axes
extern const Vector3AttributeDefinition CameraOffset;
// the lowest and highest theta, degrees
extern const FloatAttributeDefinition CameraLowStop;
extern const FloatAttributeDefinition CameraHighStop;
// radians per second per unit of an orbit message
extern const FloatAttributeDefinition CameraAngularVelocity;
// the gains of the position and the look-at loops
extern const FloatAttributeDefinition CameraLinearGain;
extern const FloatAttributeDefinition CameraAngularGain;
// theta after a reset, radians
extern const FloatAttributeDefinition CameraDefaultTheta;
}
