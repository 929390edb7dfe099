#pragma once
//------------------------------------------------------------------------------
//  Properties::VekCameraProperty: the game camera of a level. Activated, it
//  takes the camera and (when the entity takes input) the input focus and
//  registers its entity as the camera manager's camera; the camera manager
//  then moves the entity along the camera paths, and every frame this property puts the graphics camera at
//  the entity's "Transform" with its "FieldOfView" before the framework's
//  render step (shake, listener, point of interest), timed by the profiler
//  "VekCameraPropertyTest". A level without a graphics camera or an audio
//  listener gets the step without them, logged once each.
//
//  Lives with its entity. Main thread only.
//------------------------------------------------------------------------------
#include "kernel/zprofiler.h"
#include "properties/cameraproperty.h"

namespace Properties
{
class VekCameraProperty : public CameraProperty
{
    FOUNDATION_DECLARE_CLASS(VekCameraProperty);

public:
    // the profiler named
    VekCameraProperty();
    // the framework's, then the camera state the camera manager keeps in the entity ("CameraPath",
    // "PathAxis", "RotDirection", "CameraSpeed", "Blending", "UseSplineCam", "UseFocusBlending",
    // "FocusBlendingTime", "BlendingTime", "PathChangeTime"), so that it is saved with the level
    void SetupDefaultAttributes() override;
    // Message::SetTransform, then the base's
    void SetupAcceptedMessages() override;
    // Message::SetTransform becomes the entity's "Transform"
    void HandleMessage(Message::Msg* msg) override;
    // the base's; then the camera and input focus and the camera manager's camera
    void OnActivate() override;
    // the graphics camera at the entity, then the framework's render step, under the profiler;
    // without a graphics camera the step is skipped, without an audio listener the listener is
    // left out (logged once each)
    void OnRender() override;

private:
    // the camera placed, its angle of view, then the framework's step
    void PlaceCamera();

    zProfiler profiler;
    bool missingCameraLogged = false;
    bool missingListenerLogged = false;
};
}
FOUNDATION_REGISTER_CLASS(Properties::VekCameraProperty);
