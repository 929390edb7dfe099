#pragma once
//------------------------------------------------------------------------------
//  Actions::StartCutScene: starts a cut-scene by its id.
//
//  An in-game cut-scene ("ingame") may name a camera entity ("camera"): the
//  camera's cut-scene property is told to play (Message::CutsceneControl 0)
//  and starts the scene itself, and the cut-scene manager keeps the camera.
//  Without a camera (or without "ingame", which makes "camera" meaningless)
//  the cut-scene manager starts it. "isFading" fades the screen in over
//  "fadeInTime" as the scene starts and asks for a fade-out after it; a camera fades only with both times positive. A camera name that
//  finds no live entity starts nothing. The camera name is saved; the camera
//  entity is looked up again when the action runs. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class StartCutScene : public VekAction
{
    FOUNDATION_DECLARE_CLASS(StartCutScene);
    MESSAGE_DECLARE_ID;

public:
    StartCutScene();

    void Execute() override;
    void AssertValid() override;
    // "id" required; "ingame", "isFading", "fadeInTime", "fadeOutTime" optional; "camera" read
    // only with "ingame" true; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the base's, then in-game, id, fading, the two times only when fading, camera name
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetCutsceneId(const zString& s);
    // fatal while none is set
    const zString& GetCutsceneId() const;
    bool IsIngame() const;
    const zString& GetCameraName() const;

private:
    zString cutsceneId;
    bool ingame;
    bool fading;
    float fadeInTime;
    float fadeOutTime;
    zString cameraName;
    Ptr<Game::Entity> cameraEntity;
};
}
FOUNDATION_REGISTER_CLASS(Actions::StartCutScene);
