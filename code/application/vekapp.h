#pragma once
//------------------------------------------------------------------------------
//  Application::VekApp: the game's application. As far as it exists yet it
//  holds the game-wide settings the game's managers and actions read:
//
//  - the show-hotspots setting: whether entities' hotspots may light up at
//    all; read from the user profile's "ShowHotspots" at start-up (on when
//    the profile has no such key) and written back there when it changes;
//  - the pause flag: while it is set the inventory manager ignores its
//    messages and the game state is GamePaused (the in-game menu sets and
//    clears it);
//  - the story's chapter levels in order, with the current one among them:
//    the inventory carries the player's items into the next at a chapter
//    change.
//
//  It also keeps the managers made with the game subsystem and kept across
//  games: the audio manager, the mouse-cursor manager and the save-game
//  manager, attached in this order.
//
//  For the places and the profile it keeps: the game-over flag the story's
//  quit sets, the number of runs that ended (the profile's
//  "ApplicationRestartCounter"), the screen size and graphics setting the
//  profile gives, and the kind of confirmation last asked for. The location
//  set-ups take their chapter group from the current level's place in the
//  level list.
//
//  The program's application derives from it. The instance is reached
//  through VekApp::Instance, which asserts one; HasInstance lets managers
//  that also run without the program (in tests) ask first. Main thread only.
//------------------------------------------------------------------------------
#include "application/app.h"
#include "foundation/ptr.h"
#include "util/zstring.h"

namespace Managers
{
class MouseCursorManager;
class VekAudioManager;
class VekSaveGameManager;
}

namespace Application
{
class VekApp : public App
{
public:
    // fatal when a VekApp exists already
    VekApp();
    ~VekApp() override;
    // fatal when none exists
    static VekApp* Instance();
    static bool HasInstance();

    // writes the settings into the user profile (Game::VekUserProfile), then the framework's
    void Close() override;
    // the framework's; a profile made new gets the game's defaults; then "ShowHotspots",
    // "ScreenWidth", "ScreenHeight", "GraphicsSetting" and "ApplicationRestartCounter" when the
    // profile has them
    void SetupFromProfile() override;
    // the game's loader server (its loading screen) and game server
    Loader::Server* CreateLoaderServer() const override;
    Game::Server* CreateGameServer() const override;
    // the framework's, then the managers that live across games
    void SetupGameSubsystem() override;
    // those managers leave first, in the reverse order, then the framework's
    void CleanupGameSubsystem() override;

    // the game was left for the main screen by the story
    void SetGameOver(bool b);
    bool IsGameOver() const;
    // runs that ended; the profile's "ApplicationRestartCounter"
    void SetRestartCounter(int n);
    int GetRestartCounter() const;

    // the confirmation kinds of ShowOkCancelWindow
    enum OkCancelKind
    {
        StartNewGame = 0,
        DeleteSaveGame = 1,
        OverrideSaveGame = 2,
        LoadTheGame = 3,
        RestartGame = 4,
        LowMemoryStatus = 5,
        NumOkCancelKinds
    };
    // asks the player to confirm, with the kind's text; the confirmation window joins with the
    // game's windows: until then the request is logged with its text id and remembered
    void ShowOkCancelWindow(int kind);
    // the kind last asked for, -1 before the first
    int GetOkCancelKind() const;

    // the show-hotspots setting; a change is written into the user profile when there is one
    void SetShowHotspots(bool b);
    bool GetShowHotspots() const;
    // the game is paused (the in-game menu is open); during a game the game state follows:
    // GamePaused, and Normal again, both replacing the state
    void SetPaused(bool b);
    bool IsPaused() const;

    // the current level's place in the level list; a name not listed leaves it as it was
    void SetCurrentLevel(const zString& name);
    // -1 while no listed level has been current
    int GetCurrentLevelIndex() const;
    // the level after the current one; "gameFinished" after the last, and while no listed level
    // is current (nothing follows a level the list does not know)
    zString GetNextLevel() const;

    // the user profile's key of the show-hotspots setting
    static const char* const ShowHotspotsKey;
    // the story's chapter levels, in order
    static const char* const LevelList[];
    static const int NumLevels;

private:
    static VekApp* Singleton;

    bool showHotspots;
    bool paused;
    int currentLevelIndex;
    Ptr<Managers::VekAudioManager> audioManager;
    Ptr<Managers::MouseCursorManager> mouseCursorManager;
    Ptr<Managers::VekSaveGameManager> saveGameManager;
    bool gameOver = false;
    int restartCounter = 0;
    int okCancelKind = -1;
    int screenWidth = 1024;
    int screenHeight = 768;
    zString graphicsSetting = "High";
};

//------------------------------------------------------------------------------
inline void VekApp::SetGameOver(bool b)
{
    this->gameOver = b;
}

inline bool VekApp::IsGameOver() const
{
    return this->gameOver;
}

inline void VekApp::SetRestartCounter(int n)
{
    this->restartCounter = n;
}

inline int VekApp::GetRestartCounter() const
{
    return this->restartCounter;
}

inline int VekApp::GetOkCancelKind() const
{
    return this->okCancelKind;
}

inline bool VekApp::GetShowHotspots() const
{
    return this->showHotspots;
}

inline bool VekApp::IsPaused() const
{
    return this->paused;
}

inline int VekApp::GetCurrentLevelIndex() const
{
    return this->currentLevelIndex;
}
}
