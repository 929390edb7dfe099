#pragma once
//------------------------------------------------------------------------------
//  Application::VekApp: the game's application object, the program's spine.
//
//  It fixes what the framework leaves open: the names ("Brinholt" by
//  "Larkspan Interactive", version "0.1..2008-02-21-14.51.34-Release"),
//  the game's loader and game servers, the profile's screen settings, the
//  managers that live for the whole run, the console, the locale table
//  "tables:locale.xml", the story's three script commands and the table of
//  application states the command line chooses:
//
//  - "-genNavMap" with "-level <name>": that level's navigation maps are
//    generated ("GenerateNavMap"), then the program ends, with 1 when no map
//    was written;
//  - "-level <name>" alone: only "Game", a new game in that level; leaving
//    it ends the program;
//  - otherwise: the intro movie ("QuorrelCutScene"), the main menu
//    ("MainScreen"), the game ("Game", back to the menu when left), the
//    options ("OptionsScreen"), the saved games ("LoadSaveScreen") and the
//    credits movie ("CreditsScreen");
//    "PublisherCutScene" and the options' "EndScreen" are there for whoever
//    asks for them. More screens join through the Add...State helpers.
//
//  The program opens a window unless "-fullscreen" or the profile's
//  "FullScreen" asks for the whole screen. "-quitafter <n>" ends the program
//  after n frames the way a script's quit does (a movie's passes do not
//  count), "-screenshot" saves that last frame first. "-inputscript <file>"
//  plays the file's steps through the window's mouse and keys
//  (InputScriptPlayer); its result is the program's exit code.
//
//  Run-time settings the game's windows and managers read: the screen size,
//  the show-hotspots setting, the graphics setting, the in-game menu flag
//  (the game is paused while it is set), the game-over flag, the story's
//  chapter levels with the current one, the loading screen's step count. It
//  owns the confirmation and quit windows.
//
//  One instance, made and deleted by the program entry; HasInstance lets managers
//  that also run without the program (in tests) ask first. Main thread only.
//------------------------------------------------------------------------------
#include <memory>

#include "application/app.h"
#include "foundation/ptr.h"
#include "util/zstring.h"

namespace Managers
{
class MouseCursorManager;
class VekAudioManager;
class VekSaveGameManager;
}
namespace UI
{
class ConsoleImpl;
class OkCancelWindow;
class QuitGameWindow;
}

namespace Application
{
class GameStateHandler;
class GenerateNavigationMap;
class InputScriptPlayer;
class VekGameStateHandler;

class VekApp : public App
{
public:
    // fatal when a VekApp exists already
    VekApp();
    ~VekApp() override;
    // fatal when none exists
    static VekApp* Instance();
    static bool HasInstance();

    //--- the application's steps ------------------------------------------------------------
    // the framework's opening, then the game's scene, graphics and window settings
    bool Open() override;
    // writes the settings into the user profile, then the framework's
    void Close() override;
    // "Brinholt"
    zString GetAppName() const override;
    // "0.1..2008-02-21-14.51.34-Release"
    zString GetAppVersion() const override;
    // "Larkspan Interactive"
    zString GetVendorName() const override;
    // counts the frames for "-quitafter"; the input script's next step
    void OnFrame() override;
    // the framework's switches, "-quitafter", "-screenshot" and "-inputscript"; windowed
    // unless asked
    void SetupFromCmdLineArgs() override;
    // false for an input script that was refused: the program ends at once
    bool CheckStartupConditions() override;
    // the screen size from the profile file, when it has one
    void SetupFromProfile() override;
    // game server, time manager, long-lived managers in the game's order, console, locale
    // table, profile settings, volumes, script commands
    void SetupGameSubsystem() override;
    void CleanupGameSubsystem() override;
    // the state table the command line chooses, entering its first state
    void SetupStateHandlers() override;
    Loader::Server* CreateLoaderServer() const override;
    Game::Server* CreateGameServer() const override;
    // where the player character stands (VekPcManager::FindPcLevel)
    zString FindPlayerLevel(Db2::Database* db, const zString& savedLevel, zString& reason) const override;

    //--- the state table's rows --------------------------------------------------------------
    void AddVideoState(const zString& name, const zString& movie, const zString& nextState);
    VekGameStateHandler* AddGameState(const zString& level, const zString& exitState);
    void AddMainScreenState();
    // the options screen under the name, showing the resource; OK and cancel lead to the menu
    void AddOptionsScreenState(const zString& name, const zString& resource);
    // "LoadSaveScreen": the saved games ("gui/loadgame"); OK and cancel lead to the menu
    void AddLoadSaveScreenState();

    //--- questions ----------------------------------------------------------------------------
    // the confirmation kinds of ShowOkCancelWindow
    enum OkCancelKind
    {
        StartNewGame = 0,
        DeleteSaveGame = 1,
        OverrideSaveGame = 2,
        LoadTheGame = 3,
        RestartGame = 4,
        LowMemoryStatus = 5,
        SaveUnreadable = 6,
        GameUnreadable = 7,
        GameNotKeptDiskFull = 8,
        GameNotKeptUnwritable = 9,
        SettingsNotKeptDiskFull = 10,
        SettingsNotKeptUnwritable = 11,
        NumOkCancelKinds
    };
    // the confirmation window asks the kind's question; before the window exists (an
    // application that was not opened) the request is logged and remembered
    void ShowOkCancelWindow(int kind);
    // the kind last asked for, -1 before the first
    int GetOkCancelKind() const;
    // A write the program could not make (zWriteFailure: a door's, a save's, a new game's, the
    // options') is told to the player once, in the message of its kind: the game's words, or
    // the options' where settings. True when a failure was noted (and is now told). The
    // application's frame tells the game's failures as soon as a message can be shown.
    bool TellWriteFailure(bool settings);
    // "this->quitGameWindow"
    void ShowQuitGameWindow();
    UI::OkCancelWindow* GetOkCancelWindow() const;
    UI::QuitGameWindow* GetQuitGameWindow() const;
    UI::ConsoleImpl* GetConsole() const;

    //--- settings -----------------------------------------------------------------------------
    // the game was left for the main screen by the story
    void SetGameOver(bool b);
    bool IsGameOver() const;
    // the story's end is behind the profile's game: this run's flag, or the profile's from an
    // earlier run that no new game or load has followed since
    bool HasGameEnded() const;
    // a new game or a loaded save: neither this run's flag nor the profile's says the game ended
    void ClearGameOver();
    // runs that ended; the profile's "ApplicationRestartCounter"
    void SetRestartCounter(int n);
    int GetRestartCounter() const;
    // the show-hotspots setting; a change is written into the user profile when there is one
    void SetShowHotspots(bool b);
    bool GetShowHotspots() const;
    // the in-game menu is open (the game is paused): the game state follows, GamePaused or
    // Normal, each replacing the state
    void SetIngameMenuOpen(bool b);
    bool IsIngameMenuOpen() const;
    int GetScreenWidth() const;
    int GetScreenHeight() const;
    // the graphics setting that runs
    const zString& GetGraphicsSetting() const;
    // the setting that runs and the one the next start takes
    void SetGraphicsSetting(const zString& setting);
    // the graphics setting the next start takes, written into the profile at exit: the options'
    // last choice, whatever the answer to the restart question
    const zString& GetChosenGraphicsSetting() const;
    // the options' choice: stored; the "restart_game" question when it differs from what runs
    // and from what was stored before
    void ApplyDisplaySettings(int width, int height, const zString& setting);
    // a declined restart keeps the graphics setting that runs until the next start, which
    // takes the choice, as it takes the chosen screen size
    void RestorePreviousGraphicsSetting();
    // the graphics setting's layers and shadows, once after it changed; an unknown value
    // changes neither
    void ApplyGraphicsSetting();
    // the player confirmed settings in the options: the profile is written whole now and at
    // exit, also over keys it could not read
    void SetSettingsSaved(bool b);
    // the settings written into the profile's file now, as at exit (the options' OK); false, the
    // player told, when the file could not be written (the settings hold for this run)
    bool WriteSettings();
    bool AreSettingsSaved() const;
    // the loading screen's steps for the level being loaded (59 by default)
    void SetLoadingSteps(int n);
    int GetLoadingSteps() const;

    //--- chapters -----------------------------------------------------------------------------
    // the current level's place in the level list; a name not listed leaves it as it was
    void SetCurrentLevel(const zString& name);
    void SetCurrentLevelIndex(int index);
    // -1 while no listed level has been current
    int GetCurrentLevelIndex() const;
    // the level after the current one; "gameFinished" after the last, and while no listed
    // level is current (nothing follows a level the list does not know)
    zString GetNextLevelName() const;
    // the same: the inventory manager's name for it
    zString GetNextLevel() const;
    // the profile's "StartLevel"; "wahlraum" without a profile or without the key
    static zString GetProfileStartLevel();

    // the user profile's key of the show-hotspots setting
    static const char* const ShowHotspotsKey;
    // the story's chapter levels, in order
    static const char* const LevelList[];
    static const int NumLevels;
    // the content the states show
    static const char* const MainScreenResource;
    static const char* const PublisherMovie;
    static const char* const IntroMovie;
    static const char* const CreditsMovie;
    static const char* const OptionsResource;
    static const char* const EndScreenResource;

    // 0: runs until the player quits
    int GetQuitAfterFrames() const;
    // the passes of the main loop so far (OnFrame counts them): a frame number for windows
    // whose frame may run more than once a pass
    int GetNumMainLoopPasses() const;
    // the program's exit code: 1 for a start that could not run (HasStartFailed); else the
    // input script's (InputScriptPlayer::ExitCode); 1 for a navigation-map run that wrote no
    // map; else 0
    int GetExitCode() const;

protected:
    // the framework's managers in the game's order, then the audio, mouse-cursor and
    // save-game managers of the game
    void AttachFrameworkManagers() override;

private:
    // "ShowHotspots", "GraphicsSetting", "ApplicationRestartCounter"
    void ReadProfileSettings();
    // the keys the profile lacks (all of a new one): the game's defaults, then what the
    // content's "data:tables/profile.xml" sets
    void WriteProfileDefaults();
    // the settings put into the profile's stream, for its next write
    void PutSettings();

    static VekApp* Singleton;

    Ptr<Managers::VekAudioManager> audioManager;
    Ptr<Managers::MouseCursorManager> mouseCursorManager;
    Ptr<Managers::VekSaveGameManager> saveGameManager;
    Ptr<UI::ConsoleImpl> console;
    Ptr<UI::OkCancelWindow> okCancelWindow;
    Ptr<UI::QuitGameWindow> quitGameWindow;
    int screenWidth;
    int screenHeight;
    bool showHotspots;
    zString graphicsSetting;
    zString previousGraphicsSetting;
    zString chosenGraphicsSetting;
    bool profileFound;
    bool profileFullscreen;
    bool settingsSaved;
    bool ingameMenuOpen;
    bool graphicsSettingChanged;
    int loadingSteps;
    int currentLevelIndex;
    int restartCounter;
    bool gameOver;
    int okCancelKind;
    int quitAfterFrames;
    bool screenshotAtQuit;
    int frameCount;
    int numMainLoopPasses;
    std::unique_ptr<InputScriptPlayer> inputScript;
    // the "-genNavMap" run's state, for its result at the end
    Ptr<GenerateNavigationMap> navMapGenerator;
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

inline bool VekApp::IsIngameMenuOpen() const
{
    return this->ingameMenuOpen;
}

inline int VekApp::GetScreenWidth() const
{
    return this->screenWidth;
}

inline int VekApp::GetScreenHeight() const
{
    return this->screenHeight;
}

inline const zString& VekApp::GetGraphicsSetting() const
{
    return this->graphicsSetting;
}

inline const zString& VekApp::GetChosenGraphicsSetting() const
{
    return this->chosenGraphicsSetting;
}

inline void VekApp::SetSettingsSaved(bool b)
{
    this->settingsSaved = b;
}

inline bool VekApp::AreSettingsSaved() const
{
    return this->settingsSaved;
}

inline void VekApp::SetLoadingSteps(int n)
{
    this->loadingSteps = n;
}

inline int VekApp::GetLoadingSteps() const
{
    return this->loadingSteps;
}

inline void VekApp::SetCurrentLevelIndex(int index)
{
    this->currentLevelIndex = index;
}

inline int VekApp::GetCurrentLevelIndex() const
{
    return this->currentLevelIndex;
}

inline int VekApp::GetQuitAfterFrames() const
{
    return this->quitAfterFrames;
}

inline int VekApp::GetNumMainLoopPasses() const
{
    return this->numMainLoopPasses;
}

inline zString VekApp::GetNextLevel() const
{
    return this->GetNextLevelName();
}
}
