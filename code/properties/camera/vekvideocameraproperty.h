#pragma once
//------------------------------------------------------------------------------
//  Properties::VekVideoCameraProperty: an orbit camera around its entity that
//  the player turns and zooms. The eye stands at an offset from the entity
//  that grows with the current distance: (2, 2, 5) at 0.3, lower and nearer
//  below it, higher and further above it, turned about the up axis by the
//  orbit angle; it looks at a point a metre above the entity.
//
//  The right button dragged turns the camera by the mouse's horizontal move
//  and zooms it at once by the vertical one; "vwrZoomIn" and "vwrZoomOut"
//  change the zoom ("CameraZoom", held within -1 .. 5, saved with the
//  entity), which the current distance then follows at 4 units a second.
//  Message::CameraOrbit turns and zooms as the mouse does. Everything moves
//  by the system clock's frame time, so a paused clock turns nothing.
//
//  Lives with its entity. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "properties/cameraproperty.h"

namespace Properties
{
class VekVideoCameraProperty : public CameraProperty
{
    FOUNDATION_DECLARE_CLASS(VekVideoCameraProperty);

public:
    static constexpr float MinZoom = -1.0f;
    static constexpr float MaxZoom = 5.0f;
    // the zoom a camera starts with
    static constexpr float StartZoom = 2.0f;
    // units a second the current distance follows the zoom by
    static constexpr float FollowSpeed = 4.0f;

    VekVideoCameraProperty();
    ~VekVideoCameraProperty() override;

    // Message::CameraOrbit, then the base's
    void SetupAcceptedMessages() override;
    // Message::CameraOrbit turns and zooms without smoothing
    void HandleMessage(Message::Msg* msg) override;
    // the framework's, then "CameraZoom", "VekVideoCameraCenterOfInterest", "VekVideoCameraDefaultUpVec"
    void SetupDefaultAttributes() override;
    // the base's; the start zoom; the player character manager's camera; input and camera focus
    void OnActivate() override;
    // "CameraFocus", a 4:3 projection, the player character manager's camera, then the base's
    void OnObtainFocus() override;
    // mouse and keys, the eye point, the graphics camera, then the framework's render step
    void OnRender() override;

    // the eye's offset from the entity at the distance, turned by the angle (radians) about y
    static vector3 EyeOffset(float distance, float angle);
    // the zoom held within MinZoom .. MaxZoom
    static float ClampZoom(float zoom);

    // turns by x (the orbit angle grows by frame time * x / 1.5)
    void Turn(float x);
    // zooms by x (frame time * x); without smoothing the distance follows at once; nothing
    // in a frame without time (the clock paused)
    void Zoom(float x, bool smooth);
    // the current distance one frame nearer the zoom
    void FollowZoom();
    // the camera matrix: the eye at the entity plus the offset, looking a metre above the entity
    matrix44 ComputeTransform() const;

    float GetOrbitAngle() const;
    float GetCurrentDistance() const;
    float GetZoom() const;

private:
    // the system clock's frame time, 0 while it is paused
    static float FrameTime();
    void ReadMouse();

    float orbitAngle;
    float currentDistance;
    bool dragging;
    float lastX;
    float lastY;
};

//------------------------------------------------------------------------------
inline float VekVideoCameraProperty::GetOrbitAngle() const
{
    return this->orbitAngle;
}

inline float VekVideoCameraProperty::GetCurrentDistance() const
{
    return this->currentDistance;
}
}
FOUNDATION_REGISTER_CLASS(Properties::VekVideoCameraProperty);

namespace Attr
{
// the zoom of the game's orbit camera, -1 .. 5
extern const FloatAttributeDefinition CameraZoom;
extern const Vector3AttributeDefinition VekVideoCameraCenterOfInterest;
extern const Vector3AttributeDefinition VekVideoCameraDefaultUpVec;
}
