#pragma once
//------------------------------------------------------------------------------
//  Properties::VekCutsceneCameraProperty: the game's cut-scene camera. Its
//  "CutsceneScript" names the in-game cut-scene it shoots: told to play (or
//  rewind) it starts that cut-scene in the cut-scene manager before the path
//  plays; told to stop, it finishes the cut-scene when that is the one the
//  manager plays. Without a "CutsceneScript" it only plays its path.
//
//  Actions::SetCutsceneCamera may name a target: from then on the camera
//  keeps the position its path gives it but always faces the target.
//  Message::SendCutsceneFading asks for a fade: the screen then brightens over
//  the fade-in time as the cut-scene starts. Neither is saved.
//
//  Lives with its entity. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "properties/cutscenecameraproperty.h"

namespace Attr
{
// the in-game cut-scene (an action script) the camera shoots; empty: none
extern const StringAttributeDefinition CutsceneScript;
}

namespace Properties
{
class VekCutsceneCameraProperty : public CutsceneCameraProperty
{
    FOUNDATION_DECLARE_CLASS(VekCutsceneCameraProperty);

public:
    // the framework's, then "CutsceneScript"
    void SetupDefaultAttributes() override;
    // Actions::SetCutsceneCamera, Message::SendCutsceneFading, then the framework's
    void SetupAcceptedMessages() override;
    // the target from Actions::SetCutsceneCamera (when it names one), the fade from
    // Message::SendCutsceneFading; anything else goes to the framework
    void HandleMessage(Message::Msg* msg) override;
    // fades in when asked to and starts the cut-scene, then the framework's
    void PlayCutsceneCamera() override;
    // finishes the cut-scene when it is the manager's current one, then the framework's
    void StopCutsceneCamera() override;
    // starts the cut-scene, then the framework's
    void RewindCutsceneCamera() override;
    // the aimed matrix, then the framework's
    void ApplyCutsceneTransform(const matrix44& m) override;
    // the matrix the camera takes from its path's: with a target, the same place turned to face
    // it with the world's up; a target that has left the level is let go
    matrix44 AimedTransform(const matrix44& m);

    // the entity the camera faces, null without one
    Game::Entity* GetLookAtTarget() const;
    bool IsFadeRequested() const;
    float GetFadeInTime() const;
    float GetFadeOutTime() const;

private:
    // "CutsceneScript", empty when the entity has none
    zString GetCutsceneScript() const;

    Ptr<Game::Entity> lookAtTarget;
    bool fadeRequested = false;
    float fadeInTime = 0.0f;
    float fadeOutTime = 0.0f;
};
}
FOUNDATION_REGISTER_CLASS(Properties::VekCutsceneCameraProperty);
