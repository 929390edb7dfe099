#pragma once
//------------------------------------------------------------------------------
//  Application::VekGameStateHandler: the game's state "Game", in which the
//  player plays.
//
//  Entering it chooses the set-up mode from the state it comes from (a start
//  straight into the game and a level change from "Game" itself without a load
//  start a new game; the main menu's choice and the load screen's save are
//  kept), pre-scans the database to be loaded, reading it alone (the level's
//  loading screen, the game's own when the row names none, the loading steps),
//  and builds the world as the framework's game state does. A save is never
//  written: the graphics setting goes into every level row of the game once it
//  is loaded (continued, loaded from a save or a level of it), before its level
//  is. A level the game changed to inside the running game (set-up mode
//  LoadLevel: a door, a chapter) fades in through the camera manager from its
//  first frame, out of the dark that the change went into. Before every level
//  load the game's 24 managers are created (UserInteraction first) and attached
//  in the game's order (dialog, quest, location, player character, input, user
//  interaction, combine, inventory, exit, camera, random numbers, timers,
//  counters, safe minigame, off-voice, cut-scenes, journal, behaviour scripts,
//  waypoints, actions, log, animation scripts, effects, location set-up);
//  leaving the state removes them (dialog, quest, user interaction, location,
//  ... location set-up) after the world was saved. A chapter or location change
//  leaves and enters the state again, so each level gets managers of its own,
//  which load the game's state from the database.
//
//  Every entry makes and opens the main HUD (when a UI server exists);
//  leaving closes and lets it go.
//
//  The in-game menu is made at the first entry with a UI server and kept;
//  leaving the state closes it when open.
//
//  Escape during play (not while a chapter starts) backs out one step at a
//  time: it answers an open OK/cancel question as Cancel; over the in-game
//  menu it closes the menu's open sub-window (back to the menu), else the
//  menu; else (not while a cut-scene plays or a dialog runs) it leaves the
//  safe's lock, else gives up the item hung at the cursor, else closes the
//  journal or the quest log, else leaves the examine window, else opens the
//  in-game menu, each with "Back Button". F9 shows and hides the console.
//
//  It owns the profilers of the game's state machines,
//  "profVEK.State.OnFrame" and "profVEK.State.EvaluateTransitions", and the
//  console when nobody else made one. Main thread only.
//------------------------------------------------------------------------------
#include "application/gamestatehandler.h"
#include "game/manager.h"
#include "kernel/zprofiler.h"
#include "util/zarray.h"

namespace UI
{
class Console;
class VekIngameMenu;
class VekMainUIEmbedded;
}

namespace Application
{
class VekGameStateHandler : public GameStateHandler
{
    FOUNDATION_DECLARE_CLASS(VekGameStateHandler);

public:
    // the state machines' profilers
    enum StateProfiler
    {
        ProfStateOnFrame = 0,
        ProfStateEvaluateTransitions,
        NumStateProfilers
    };

    VekGameStateHandler();
    ~VekGameStateHandler() override;

    // the set-up mode by the previous state, the pre-scan, then the framework's entry
    void OnStateEnter(const zString& prevState) override;
    // the framework's leave (the world is saved), windows closed, then the managers go
    void OnStateLeave(const zString& nextState) override;
    // Escape and the console key, then the framework's frame
    zString OnFrame() override;
    // the graphics setting's layers into the game about to load, then the game's managers for
    // the level
    void OnLoadBefore() override;
    // empty
    void OnLoadAfter() override;

    // the set-up mode the previous state calls for (changes setupMode and levelName)
    void ChooseSetupMode(const zString& prevState);
    // ContinueGame, LoadLevel, LoadSaveGame: the database's level, loading screen and steps,
    // read without writing (a save to load stays as it is); false (logged) when the database to
    // load cannot be opened
    bool PrepareLevelLoad();
    // ContinueGame, LoadSaveGame, LoadLevel: every level row of the open game gets the
    // graphics setting as its layers, which choose the objects a level loads (OnLoadBefore)
    void WriteGraphicsLayers();
    // what Escape does now; true when it was taken (and so played its sound), even when the
    // in-game menu refused to open
    bool HandleEscape();
    // the in-game menu, made at the first entry with a UI server; null before and without one
    UI::VekIngameMenu* GetIngameMenu() const;

    // binds the state profilers to their statistics variables again
    void InitStateProfilers();
    zProfiler& GetStateProfiler(StateProfiler which);
    // the application's handler "Game" when it is this class; null otherwise (no application)
    static VekGameStateHandler* FindGameState();
    // that handler's profiler; null without one
    static zProfiler* FindStateProfiler(StateProfiler which);

    // the story leaves the game: the application's game-over flag is set and "MainScreen" is
    // requested, "Exit" when there is no such state
    void QuitToMainScreen();

    // a chapter is starting: Escape waits
    void SetStartFlag(bool b);
    bool GetStartFlag() const;
    // the attached game managers, in attach order
    const zArray<Ptr<Game::Manager>>& GetGameManagers() const;

    // the instance tables whose rows the loading screen counts
    static const char* const CountedInstanceTables[];
    static const int NumCountedInstanceTables;

private:
    // the HUD made and opened at entry, closed and let go at leaving
    void OpenMainUI();
    void CloseMainUI();

    // creates the managers and attaches them in the game's order
    void CreateGameManagers();
    // the loading steps of the level in the open database
    int CountLoadingSteps(const zString& level) const;
    // the level row's loading screen made the loader's; an empty one keeps the game's own
    void ShowLoadingScreen(const zString& level, const zString& resource);

    zProfiler stateProfilers[NumStateProfilers];
    zArray<Ptr<Game::Manager>> gameManagers;   // attach order
    zArray<Ptr<Game::Manager>> removeOrder;    // the order they leave in
    Ptr<UI::Console> console;
    Ptr<UI::VekMainUIEmbedded> mainUI;   // the HUD, made anew at every entry
    Ptr<UI::VekIngameMenu> ingameMenu;   // made once, kept while the state lives
    bool startFlag;
    zArray<zString> levelsWithoutLoadingScreen;  // told once each
};

//------------------------------------------------------------------------------
inline zProfiler& VekGameStateHandler::GetStateProfiler(StateProfiler which)
{
    return this->stateProfilers[which];
}

inline void VekGameStateHandler::SetStartFlag(bool b)
{
    this->startFlag = b;
}

inline bool VekGameStateHandler::GetStartFlag() const
{
    return this->startFlag;
}

inline const zArray<Ptr<Game::Manager>>& VekGameStateHandler::GetGameManagers() const
{
    return this->gameManagers;
}

inline UI::VekIngameMenu* VekGameStateHandler::GetIngameMenu() const
{
    return this->ingameMenu.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(Application::VekGameStateHandler);
