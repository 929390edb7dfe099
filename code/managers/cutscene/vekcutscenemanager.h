#pragma once
//------------------------------------------------------------------------------
//  Managers::VekCutsceneManager: plays the game's cut-scenes, movies and
//  in-game scripts, and tells everybody who asks whether one plays.
//
//  - A video cut-scene is a row of "_Template_CutScenes": its movie
//    ("movies:" + "Name") plays with every time source paused; Escape or
//    Space stops it and covers the screen, and the next frame runs the row's
//    finish actions. A movie that cannot be played ends in the next frame.
//  - An in-game cut-scene is an action script run as a timed sequence by the
//    action manager on the timer "globalCutscene"; a Game::Cutscene keeps who
//    takes part and who sleeps meanwhile. It ends when the sequence is gone.
//  Both put the game into the state "Cutscene" for their length, and close
//  the windows that would hide them (the inventory bar, the journal, the
//  quest log, the examine window). A second start finishes the first, with
//  all its finishing work.
//
//  A singleton created with the other game managers. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/cutscene/cutscene.h"
#include "game/cutscene/cutscenetimesource.h"
#include "game/entity.h"
#include "game/manager.h"
#include "mathlib/matrix44.h"
#include "story/action.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Attr
{
extern const StringAttributeDefinition FinishActions;
}

namespace Managers
{
class VekCutsceneManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekCutsceneManager);

public:
    // one row of "_Template_CutScenes"
    struct CutsceneEntry
    {
        zString id;                                // what StartCutscene finds the row by
        zString name;                              // the movie file below "movies:"
        zArray<Ptr<Actions::Action>> finishActions;   // made once, run at every end of the movie
    };
    // the row's other name
    typedef CutsceneEntry CutsceneRecord;

    // fatal when one exists already
    VekCutsceneManager();
    ~VekCutsceneManager() override;
    // fatal when none exists
    static VekCutsceneManager* Instance();
    static bool HasInstance();

    //--- manager operations ------------------------------------------------------------
    // makes and attaches the cut-scene time source
    void OnActivate() override;
    // finishes a playing cut-scene (an in-game script not begun yet is dropped), removes the
    // time source
    void OnDeactivate() override;
    // starts a pending in-game script, copies the camera, ends what is over
    void OnFrame() override;
    // appends the rows of "_Template_CutScenes"
    void OnLoad() override;

    //--- virtual operations after the manager's ----------------------------------------
    // ends a playing cut-scene first, then starts the named one, in-game or a movie; an
    // unknown movie id is fatal
    virtual void StartCutscene(const zString& name, bool ingame);

    // ends the playing cut-scene as a skip does: the rest of its time line at once (an in-game
    // scene not begun yet runs its script first), then what it keeps for its end; again before
    // the next start it does nothing
    void FinishCutscene();
    // ends the playing cut-scene as the game is left (its window closed, the program quit,
    // another level): its time line at once, as a skip; what it keeps for its end (an in-game
    // scene's "executeafter" actions, a movie's finish actions) would be shown to nobody in a
    // world being taken down, so it goes to the action manager untriggered, to be kept with the
    // game and run when the game is taken up again
    void LeaveCutscene();
    bool IsCutscenePlaying() const;
    // only a running in-game cut-scene whose clock is held is paused
    bool IsCutscenePaused() const;
    // hold and release the clock of a running in-game cut-scene
    void PauseCutscene();
    void ContinueCutscene();
    // the running in-game cut-scene; fatal when none runs
    Game::Cutscene* GetIngameCutscene() const;
    // the participants of the running in-game cut-scene apply their pending actions now
    void ExecuteParticipantsForcedActions();
    // the name given to the last StartCutscene, "[NONE]" before any, empty after an in-game end
    const zString& GetCurrentName() const;
    bool IsIngame() const;
    const zArray<CutsceneEntry>& GetCutScenes() const;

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
    // the cut-scene camera's "Transform" in the last frame a cut-scene played; the game
    // camera blends from there (SetLastCameraTransform marks it valid; it stays valid)
    void SetLastCameraTransform(const matrix44& m);
    bool IsLastCameraTransformValid() const;
    const matrix44& GetLastCameraTransform() const;

protected:
    // Escape or Space went down in this frame (the input server's keyboard)
    virtual bool SkipKeyWentDown() const;

private:
    static VekCutsceneManager* Singleton;

    void StartIngameCutscene(const zString& name);
    // the in-game script of a pending start, as a timed sequence on the action manager
    void RunIngameScript();
    // plays the movie of the row; false when it cannot be played
    bool PlayMovie(const CutsceneEntry& entry);
    // stops a playing movie and covers the screen until the next fade-in
    void StopMovie();
    // time sources on, the row's finish actions in order
    void EndVideo();
    static void ShowBlackScreen();
    // what lies over play is put away as the in-game menu puts it away: the item at the cursor,
    // the inventory bar (a journal notice's hold too), the journal, the quest log and the
    // examine window
    static void CloseWindowsOverTheGame();
    static void SetCameraTransitions(bool enabled);
    static void LeaveCutsceneState();
    // runs the actions in order; while the game is left they are kept with it instead
    void HandOver(const zArray<Ptr<Actions::Action>>& actions) const;

    zArray<CutsceneEntry> cutScenes;
    zArray<Ptr<Actions::Action>> deferredActions;
    int currentIndex;
    bool isPlaying;
    bool isIngame;
    bool startPending;
    Ptr<Game::Cutscene> ingameCutscene;
    Ptr<Game::CutsceneTimeSource> timeSource;
    zString currentName;
    Ptr<Game::Entity> cameraEntity;
    matrix44 lastCameraTransform;
    bool lastCameraTransformValid;
    zString ingameScript;
    float fadeOutTime;
    bool fadeOutPending;
    bool finishing;
    // LeaveCutscene is under way
    bool leaving;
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

inline const zArray<VekCutsceneManager::CutsceneEntry>& VekCutsceneManager::GetCutScenes() const
{
    return this->cutScenes;
}
}
