#pragma once
//------------------------------------------------------------------------------
//  Managers::VekCutsceneManager: plays the game's cut-scenes, movies and
//  in-game scripts, and tells everybody who asks whether one plays.
//
//  What is here so far is the bookkeeping the cut-scene actions and the
//  camera need: the cut-scene started last (its name and kind), whether it
//  plays and is paused, the camera entity that shoots it and the fade-out a
//  starting action asked for. Playing movies and running the in-game
//  scripts join with the time and cut-scene managers of the game.
//
//  A singleton created with the other game managers. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "story/action.h"
#include "game/entity.h"
#include "game/manager.h"
#include "util/zarray.h"
#include "mathlib/matrix44.h"
#include "util/zstring.h"

namespace Managers
{
class VekCutsceneManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekCutsceneManager);

public:
    // fatal when one exists already
    VekCutsceneManager();
    ~VekCutsceneManager() override;
    // fatal when none exists
    static VekCutsceneManager* Instance();
    static bool HasInstance();

    //--- virtual operations after the manager's ----------------------------------------
    // ends a playing cut-scene first, then starts the named one, in-game or a movie
    virtual void StartCutscene(const zString& name, bool ingame);

    // ends the playing cut-scene
    void FinishCutscene();
    bool IsCutscenePlaying() const;
    // only an in-game cut-scene pauses
    bool IsCutscenePaused() const;
    // pauses a running in-game cut-scene that is not paused yet
    void PauseCutscene();
    // the name given to the last StartCutscene, "[NONE]" before any
    const zString& GetCurrentName() const;
    bool IsIngame() const;

    // the script of the in-game cut-scene being played; the getter asserts that one is held
    void SetIngameCutscene(Actions::Action* cutscene);
    Actions::Action* GetIngameCutscene() const;

    // the actions an in-game cut-scene script keeps for its end ("executeafter"); a timed
    // sequence hands them over when it starts, replacing the ones held
    void SetDeferredActions(const zArray<Ptr<Actions::Action>>& actions);
    const zArray<Ptr<Actions::Action>>& GetDeferredActions() const;

    // the entity whose camera shoots the cut-scene; never cleared here
    void SetCameraEntity(Game::Entity* entity);
    Game::Entity* GetCameraEntity() const;
    // the fade-out a starting action asked for
    void SetFadeOut(float seconds);
    bool IsFadeOutPending() const;
    float GetFadeOutTime() const;
    // where the cut-scene camera stood when it last handed the view back; the game camera
    // blends from there (SetLastCameraTransform marks it valid)
    void SetLastCameraTransform(const matrix44& m);
    bool IsLastCameraTransformValid() const;
    const matrix44& GetLastCameraTransform() const;

private:
    static VekCutsceneManager* Singleton;

    bool isPlaying;
    bool isIngame;
    bool isPaused;
    zString currentName;
    Ptr<Game::Entity> cameraEntity;
    Ptr<Actions::Action> ingameCutscene;
    zArray<Ptr<Actions::Action>> deferredActions;
    float fadeOutTime;
    bool fadeOutPending;
    matrix44 lastCameraTransform;
    bool lastCameraTransformValid;
};

//------------------------------------------------------------------------------
inline void VekCutsceneManager::SetLastCameraTransform(const matrix44& m)
{
    this->lastCameraTransform = m;
    this->lastCameraTransformValid = true;
}

inline bool VekCutsceneManager::IsLastCameraTransformValid() const
{
    return this->lastCameraTransformValid;
}

inline const matrix44& VekCutsceneManager::GetLastCameraTransform() const
{
    return this->lastCameraTransform;
}
}
FOUNDATION_REGISTER_CLASS(Managers::VekCutsceneManager);
