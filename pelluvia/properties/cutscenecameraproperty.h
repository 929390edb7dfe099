#pragma once
//------------------------------------------------------------------------------
//  Properties::CutsceneCameraProperty: the camera of a cut-scene, moved along
//  a path by a path animation property on the same entity, with an angle of
//  view and aspect of its own ("CameraVertFieldOfView", "CameraAspectRatio").
//
//  At activation the path waits (Message::AnimStop). Message::CutsceneControl
//  0 (play) and 2 (rewind) both start the shot from the beginning: the path
//  rewinds and plays and the entity takes both focuses, so the player watches
//  and the input goes nowhere else (an entity without an input property
//  leaves no input focus); 1 stops the path. The path's transforms
//  place the camera while this entity holds the camera focus.
//  Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "gfx2/zcamera2.h"
#include "properties/cameraproperty.h"

namespace Properties
{
class CutsceneCameraProperty : public CameraProperty
{
    FOUNDATION_DECLARE_CLASS(CutsceneCameraProperty);

public:
    // the commands of Message::CutsceneControl
    enum Command
    {
        Play = 0,
        Stop = 1,
        Rewind = 2,
    };

    // CutsceneControl, UpdateTransform, then the base's
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;
    // the base's and the four cut-scene camera attributes
    void SetupDefaultAttributes() override;
    // the begin-frame and render lists
    void SetupCallbacks() override;
    // the base's; takes the level camera's description with its own angle and aspect; stops the path
    void OnActivate() override;
    // nothing to do each frame before the render step
    void OnBeginFrame() override;

    //--- virtual operations after the camera property's ------------------------------------
    // rewinds and plays the path, takes both focuses
    virtual void PlayCutsceneCamera();
    // stops the path
    virtual void StopCutsceneCamera();
    // the same as play
    virtual void RewindCutsceneCamera();
    // places the camera at the matrix with this camera's projection, while holding the camera focus
    virtual void ApplyCutsceneTransform(const matrix44& m);

    // the projection the shot draws with
    const zCamera2& GetCameraDescription() const;

private:
    zCamera2 camera;
};

//------------------------------------------------------------------------------
inline const zCamera2& CutsceneCameraProperty::GetCameraDescription() const
{
    return this->camera;
}
}
FOUNDATION_REGISTER_CLASS(Properties::CutsceneCameraProperty);

namespace Attr
{
// radians; declared for the level tools, not used here
extern const FloatAttributeDefinition CameraHoriFieldOfView;
// radians: the angle of view of the shot
extern const FloatAttributeDefinition CameraVertFieldOfView;
extern const FloatAttributeDefinition CameraAspectRatio;
// metres; declared for the level tools, not used here
extern const FloatAttributeDefinition CameraCenterOfInterest;
}
