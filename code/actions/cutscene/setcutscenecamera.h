#pragma once
//------------------------------------------------------------------------------
//  Actions::SetCutsceneCamera: cuts to another camera while a cut-scene
//  plays. The camera entity ("camera", by its "Name") is told to play its
//  shot from the start (Message::CutsceneControl 0, then 2), which gives it
//  both focuses; the action itself goes to the camera too, so a camera that
//  aims at something takes its target ("cameraTarget") from it; the
//  cut-scene manager keeps the camera. Stepped, it finishes in the step that
//  finds the camera holding the focus; a camera already holding it sends
//  nothing. A camera name that finds no live entity, or none at all, does
//  nothing. Saved: the base's fields, the camera's and the target's names.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class SetCutsceneCamera : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetCutsceneCamera);
    MESSAGE_DECLARE_ID;

public:
    // a cut-scene plays
    void AssertValid() override;
    // "camera" required, "cameraTarget" optional (absent: no target); then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // run once: cuts unless the camera holds the focus already
    void Execute() override;
    // one step: false (done) once the camera holds the focus or is not found
    bool Trigger() override;
    // the cut: target, play and rewind, the action to the camera, the manager keeps the camera
    bool Start() override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    const zString& GetCameraName() const;
    // the entity the camera aims at, null without one
    Game::Entity* GetCameraTarget() const;

private:
    // the action's entity becomes the named camera; false when none is live
    bool FindCamera();
    // the focus manager's focus entity is the action's entity
    bool CameraHasFocus() const;

    zString cameraTargetName;
    zString cameraName;
    Ptr<Game::Entity> cameraTarget;
};
}
FOUNDATION_REGISTER_CLASS(Actions::SetCutsceneCamera);
