#pragma once
//------------------------------------------------------------------------------
//  Properties::VideoCameraProperty: a camera the player orbits, pans and
//  zooms with the mouse around a point of interest. The focus manager prefers
//  it when it chooses a default camera.
//
//  At activation the orbit starts from the entity's "Transform" position as
//  eye and "VideoCameraCenterOfInterest" as the point it looks at; while the
//  entity holds the camera focus, every frame places the level's camera
//  there, unless the entity has an "AnimPath": then its path animation places
//  the camera. While the entity holds the input focus the mouse steers the
//  orbit (left orbits, middle pans, right zooms, the wheel zooms, Space
//  resets). The focus bookkeeping is the base's. Main thread only.
//------------------------------------------------------------------------------
#include "properties/cameraproperty.h"
#include "util/orbitcamerautil.h"

namespace Properties
{
class VideoCameraProperty : public CameraProperty
{
    FOUNDATION_DECLARE_CLASS(VideoCameraProperty);

public:
    // the base's, then "VideoCameraCenterOfInterest" and "VideoCameraDefaultUpVec"
    void SetupDefaultAttributes() override;
    // UpdateTransform, then the base's
    void SetupAcceptedMessages() override;
    // a path's transform places the camera while this entity holds the camera focus
    void HandleMessage(Message::Msg* msg) override;
    // the render callback
    void SetupCallbacks() override;
    // the orbit starts from the row's eye and centre of interest
    void OnActivate() override;
    // with the camera focus: the level's camera becomes a perspective camera of the entity's
    // angle of view at the orbit's view
    void OnRender() override;

    // the orbit's current view, for those who frame things as the player sees them
    const matrix44& GetViewTransform() const;

private:
    // the mouse and Space into the orbit, while this entity holds the input focus
    void ReadInput();

    Util::OrbitCameraUtil orbit;
};

//------------------------------------------------------------------------------
inline const matrix44& VideoCameraProperty::GetViewTransform() const
{
    return this->orbit.GetTransform();
}
}
FOUNDATION_REGISTER_CLASS(Properties::VideoCameraProperty);

namespace Attr
{
// the point the camera orbits
extern const Vector3AttributeDefinition VideoCameraCenterOfInterest;
// the camera's up direction after a reset
extern const Vector3AttributeDefinition VideoCameraDefaultUpVec;
}
