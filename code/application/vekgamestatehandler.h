#pragma once
//------------------------------------------------------------------------------
//  Application::VekGameStateHandler: the game's own state handler "Game".
//
//  It builds the world as the framework's game state does and, before a
//  level loads, creates the game's managers for the game and attaches them
//  to the game server in the game's fixed order (dialog, quest, location,
//  player character, input, user interaction, combine, inventory, exit,
//  camera, random numbers, timers, counters, safe minigame, off-voice,
//  cut-scenes, journal, behaviour scripts, waypoints, actions, log,
//  animation scripts, effects, location set-up; each is added here as the
//  program gains it). They stay attached across the levels of one game and
//  are removed, in reverse order, when the state is left (after the world
//  was saved).
//
//  It owns the profilers of the game's state machines,
//  "profVEK.State.OnFrame" and "profVEK.State.EvaluateTransitions", and the
//  game console when nobody else made one. Main thread only.
//------------------------------------------------------------------------------
#include "application/gamestatehandler.h"
#include "game/manager.h"
#include "kernel/zprofiler.h"
#include "util/zarray.h"

namespace UI
{
class Console;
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

    // the game's managers, once per game
    void OnLoadBefore() override;
    // the framework's leave (the world is saved), then the game's managers go
    void OnStateLeave(const zString& nextState) override;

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

    // the start flag of the next enter
    void SetStartFlag(bool b);
    bool GetStartFlag() const;
    // the attached game managers, in attach order
    const zArray<Ptr<Game::Manager>>& GetGameManagers() const;

private:
    // creates and attaches one game manager
    void AttachGameManager(Game::Manager* manager);

    zProfiler stateProfilers[NumStateProfilers];
    zArray<Ptr<Game::Manager>> gameManagers;
    Ptr<UI::Console> console;
    bool startFlag;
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
}
FOUNDATION_REGISTER_CLASS(Application::VekGameStateHandler);
