#pragma once
//------------------------------------------------------------------------------
//  Application::StartApp: the program's application until the game's own
//  exists. It is the framework's application with the states the sample
//  content offers, chosen by the command line:
//
//  - "-genNavMap" with "-level <name>": the level's navigation maps are
//    generated ("GenerateNavMap"), then the program ends;
//  - "-level <name>" alone: a new game starts straight in that level ("Game")
//    and leaving it ends the program;
//  - otherwise: the logo movie ("Logo"), the main menu ("MainMenu"), whose
//    "New game" starts a new game in the sample's start level ("Game"), which
//    returns to the menu when it is left.
//
//  "-quitafter <n>" ends the program after n frames the way a script's quit
//  does, so that an unattended run (CI, a benchmark, a screenshot) ends
//  cleanly; with "-screenshot" the last frame is saved through the capture
//  server first. A movie's passes do not count: a movie plays to its end.
//------------------------------------------------------------------------------
#include "application/vekapp.h"

namespace Application
{
class StartApp : public VekApp
{
public:
    StartApp();

    // "Brinholt": the window title, the log file and the profile folder say so
    zString GetAppName() const override;
    // the framework's switches, then "-quitafter" and "-screenshot"
    void SetupFromCmdLineArgs() override;
    // the state table the command line chooses, entering its first state
    void SetupStateHandlers() override;
    // counts the frames for "-quitafter"
    void OnFrame() override;

    // 0: runs until the player quits
    int GetQuitAfterFrames() const;

    // the state names
    static const char* const LogoState;
    static const char* const MainMenuState;
    static const char* const GameState;
    static const char* const GenerateNavMapState;
    static const char* const ExitState;
    // the content the states show
    static const char* const LogoMovie;
    static const char* const MainMenuResource;

private:
    // the game state: a new game in the level (the sample's start level when empty),
    // leaving it goes to exitState
    void AddGameState(const zString& level, const zString& exitState);

    int quitAfterFrames;
    bool screenshotAtQuit;
    int frameCount;
};

//------------------------------------------------------------------------------
inline int StartApp::GetQuitAfterFrames() const
{
    return this->quitAfterFrames;
}
}
