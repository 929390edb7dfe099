#pragma once
//------------------------------------------------------------------------------
//  Application::GameStateHandler: the state in which the world runs.
//
//  Entering it builds the world by the set-up mode (an empty world, a new
//  game, the current game, one level inside the current game, or a saved
//  game), opens the particle and visual-effects servers and attaches the
//  level-bound managers (post effects, environment entities, vegetation).
//  Its frame drives every server in a fixed order, each step measured by a
//  "profPellu.Frame..." profiler; leaving it cleans the world up (which saves
//  it into the open database), removes those managers and closes the effects.
//
//  The game derives its own game state from this one (its managers go in
//  OnLoadBefore) and sets the mode, level name or save-game name before it
//  switches here. Level and save-game names are inputs of one enter only:
//  they are emptied at its end, while the mode stays as set.
//
//  A current game or save that cannot be loaded (missing, damaged, lacking
//  what the load reads) is refused with a logged reason, and the player stays
//  where they were: coming from the game itself, in that game as they left
//  it; coming from another state (a menu), the first frame returns there.
//  IsGameRefused tells the game so, until the next enter, to tell the player.
//  Main thread only.
//------------------------------------------------------------------------------
#include "application/statehandler.h"
#include "foundation/ptr.h"
#include "kernel/zprofiler.h"
#include "util/zstring.h"

namespace Managers
{
class EnvEntityManager;
class PostEffectManager;
class VegetationManager;
}

namespace Application
{
class GameStateHandler : public StateHandler
{
    FOUNDATION_DECLARE_CLASS(GameStateHandler);

public:
    // how OnStateEnter builds the world
    enum SetupMode
    {
        EmptyWorld = 0,     // the set-up manager's empty world (the default)
        NewGame = 1,        // a new game, starting in the level name when one is set
        ContinueGame = 2,   // the current game of the profile
        LoadLevel = 3,      // the level name inside the current game
        LoadSaveGame = 4,   // the save game of the save-game name
    };

    // debug-render bits: which servers draw their debug view in the frame's debug step
    enum DebugRenderFlag
    {
        DebugGraphics = 1,
        DebugPhysics = 2,
        DebugNavigation = 4,
        DebugGame = 8,
        DebugUI = 32,
        DebugAudio = 64,
    };

    // binds the frame profilers to their statistics variables: the kernel must exist
    GameStateHandler();
    ~GameStateHandler() override;

    // builds the world by the set-up mode, with effects and the level-bound managers
    void OnStateEnter(const zString& prevState) override;
    // cleans up (and so saves) the world, removes the level-bound managers, closes effects
    void OnStateLeave(const zString& nextState) override;
    // the game frame; the state's own name, or the exit state once the window was
    // closed or a script asked to quit
    zString OnFrame() override;

    //--- virtual operations after the state handler's --------------------------------------
    // queues "<app name> Version: <app version>" at the top left of the frame; needs the
    // application object
    virtual void RenderVersionInfo();

    // a SetupMode; a save game that is not there (mode 4) or a mode outside the list is
    // logged and gets the empty world instead, so the frame always has a world to run
    void SetSetupMode(int mode);
    int GetSetupMode() const;
    // the level of modes 1 (start-level override; empty: the default start level) and 3
    void SetLevelName(const zString& name);
    const zString& GetLevelName() const;
    // the save game of mode 4
    void SetSaveGameName(const zString& name);
    const zString& GetSaveGameName() const;
    // the state the frame returns when the game ends ("Exit" at construction)
    void SetExitState(const zString& state);
    const zString& GetExitState() const;
    // a set of DebugRenderFlag bits (0 at construction)
    void SetDebugRenderFlags(int flags);
    int GetDebugRenderFlags() const;
    // the last enter refused the game it was asked for (the current game to continue, a save
    // to load) and kept the player where they were
    bool IsGameRefused() const;

private:
    // the profilers of one frame, each bound to the statistics variable of its name
    enum FrameProfiler
    {
        ProfFrame = 0,
        ProfTimeUpdate,
        ProfVideoTrigger,
        ProfScriptTrigger,
        ProfAudio,
        ProfAudioBeginScene,
        ProfAudioEndScene,
        ProfNavigation,
        ProfNavigationBeginFrame,
        ProfNavigationEndFrame,
        ProfGameFrame,
        ProfVFX,
        ProfVFXBeginScene,
        ProfParticleTrigger,
        ProfVFXEndScene,
        ProfRender,
        ProfGraphicsTrigger,
        ProfGraphicsBeginRender,
        ProfUIRender,
        ProfGraphicsRender,
        ProfGraphicsRenderDebug,
        ProfGraphicsEndRender,
        ProfPostEffects,
        NumFrameProfilers
    };

    // empties the window of the loading time's events without handing them to the game
    void DiscardLoadingInput();
    // opens the particle and effect servers and loads the effect table when there is one
    void OpenEffects();
    // builds the world as the set-up mode says; false when the game asked for (to continue
    // or to load) was refused, with nothing built
    bool SetupWorldByMode();
    // after a refused game: the game as it was left when the player came from it, otherwise
    // an empty world whose first frame returns to the state the player came from
    void SetupWorldAfterRefusal(const zString& prevState);
    // mode 3: one level inside the current game, with the loader's progress display
    void LoadLevelWithProgress();
    // the debug renders of the set flags, then the version text while capturing
    void RenderDebug();

    zProfiler profilers[NumFrameProfilers];

    Ptr<Managers::EnvEntityManager> envEntityManager;
    Ptr<Managers::PostEffectManager> postEffectManager;
    Ptr<Managers::VegetationManager> vegetationManager;

    int setupMode;
    zString exitState;
    zString levelName;
    zString saveGameName;
    int debugRenderFlags;
    // the state the next frame returns to at once (after a refused game), or empty
    zString returnState;
    bool gameRefused;
};

//------------------------------------------------------------------------------
inline void GameStateHandler::SetSetupMode(int mode)
{
    this->setupMode = mode;
}

inline int GameStateHandler::GetSetupMode() const
{
    return this->setupMode;
}

inline void GameStateHandler::SetLevelName(const zString& name)
{
    this->levelName = name;
}

inline const zString& GameStateHandler::GetLevelName() const
{
    return this->levelName;
}

inline void GameStateHandler::SetSaveGameName(const zString& name)
{
    this->saveGameName = name;
}

inline const zString& GameStateHandler::GetSaveGameName() const
{
    return this->saveGameName;
}

inline void GameStateHandler::SetExitState(const zString& state)
{
    this->exitState = state;
}

inline const zString& GameStateHandler::GetExitState() const
{
    return this->exitState;
}

inline void GameStateHandler::SetDebugRenderFlags(int flags)
{
    this->debugRenderFlags = flags;
}

inline int GameStateHandler::GetDebugRenderFlags() const
{
    return this->debugRenderFlags;
}

inline bool GameStateHandler::IsGameRefused() const
{
    return this->gameRefused;
}
}
