#pragma once
//------------------------------------------------------------------------------
//  Properties::VekCutsceneCameraProperty: the game's cut-scene camera. Its
//  "CutsceneScript" names the in-game cut-scene it shoots: told to play (or
//  rewind) it starts that cut-scene in the cut-scene manager before the path
//  plays; told to stop, it finishes the cut-scene when that is the one the
//  manager plays. Without a "CutsceneScript" it only plays its path.
//
//  Lives with its entity. Main thread only.
//------------------------------------------------------------------------------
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
    // starts the cut-scene, then the framework's
    void PlayCutsceneCamera() override;
    // finishes the cut-scene when it is the manager's current one, then the framework's
    void StopCutsceneCamera() override;
    // starts the cut-scene, then the framework's
    void RewindCutsceneCamera() override;

private:
    // "CutsceneScript", empty when the entity has none
    zString GetCutsceneScript() const;
};
}
FOUNDATION_REGISTER_CLASS(Properties::VekCutsceneCameraProperty);
