/*
 * Reads the command line into a table of states and counts frames so that an unattended run can
 * end by itself. SetupFromCmdLineArgs keeps the frame limit and the screenshot flag, which OnFrame
 * reads on later passes. SetupStateHandlers adds the handlers and enters the first state. The
 * handlers refer to each other only by state name, so a name given as a next, new-game or exit
 * state has to match the one its handler was added under.
 */
#include "application/startapp.h"

#include "application/vekgamestatehandler.h"
#include "application/generatenavigationmap.h"
#include "application/playvideohandler.h"
#include "application/startmenustate.h"
#include "foundation/server.h"
#include "kernel/zlog.h"
#include "managers/setupmanager.h"
#include "misc/zcaptureserver.h"
#include "script/zscriptserver.h"

namespace Application
{
const char* const StartApp::LogoState = "Logo";
const char* const StartApp::MainMenuState = "MainMenu";
const char* const StartApp::GameState = "Game";
const char* const StartApp::GenerateNavMapState = "GenerateNavMap";
// No handler is added under this name here. StartMenuState requests the same state with its own
// literal "Exit", so the two spellings must stay alike.
const char* const StartApp::ExitState = "Exit";
const char* const StartApp::LogoMovie = "movies:quorrel.mpg";
const char* const StartApp::MainMenuResource = "gui/mainmenu";

//------------------------------------------------------------------------------
StartApp::StartApp() :
    quitAfterFrames(0),
    screenshotAtQuit(false),
    frameCount(0)
{
}

//------------------------------------------------------------------------------
zString StartApp::GetAppName() const
{
    return "Brinholt";
}

//------------------------------------------------------------------------------
void StartApp::SetupFromCmdLineArgs()
{
    App::SetupFromCmdLineArgs();
    const zCmdLineArgs& args = this->GetCmdLineArgs();
    // The default of 0 makes a missing switch look like "-quitafter 0", so HasArg tells them apart
    // below: the first stays silent, the second is logged, and both leave quitAfterFrames at 0.
    const int frames = args.GetIntArg("-quitafter", 0);
    if (frames > 0)
    {
        this->quitAfterFrames = frames;
    }
    else if (args.HasArg("-quitafter"))
    {
        LogPrintf("Application: -quitafter refused: it needs a number of frames above 0\n");
    }
    // Has no effect without a valid "-quitafter", because OnFrame returns before it looks at this
    // flag.
    this->screenshotAtQuit = args.GetBoolArg("-screenshot");
}

//------------------------------------------------------------------------------
//  Navigation maps are made by the build, which runs the program once per
//  level: generating ends the program instead of going on to play.
//------------------------------------------------------------------------------
void StartApp::SetupStateHandlers()
{
    const zString level = this->GetStartupLevel();
    // Both parts are needed: "-genNavMap" without a level falls through to the last branch and
    // starts with the logo.
    if (level.IsValid() && this->GetCmdLineArgs().GetBoolArg("-genNavMap"))
    {
        GenerateNavigationMap* generate = GenerateNavigationMap::Create();
        generate->SetName(GenerateNavMapState);
        generate->SetLevelName(level);
        generate->SetExitState(ExitState);
        this->AddStateHandler(generate);
        this->SetState(GenerateNavMapState);
    }
    else if (level.IsValid())
    {
        this->AddGameState(level, ExitState);
        this->SetState(GameState);
    }
    else
    {
        PlayVideoHandler* logo = PlayVideoHandler::Create();
        logo->SetName(LogoState);
        logo->SetVideoFileName(LogoMovie);
        logo->SetEnableScaling(true);
        logo->SetNextState(MainMenuState);
        this->AddStateHandler(logo);

        StartMenuState* menu = StartMenuState::Create();
        menu->SetName(MainMenuState);
        menu->SetResourceName(MainMenuResource);
        menu->SetNewGameState(GameState);
        this->AddStateHandler(menu);

        // The empty level leaves the choice of level to the game state, and its exit state leads
        // back to the menu instead of ending the program.
        this->AddGameState(zString(), MainMenuState);
        // Entered last, once the menu and game states that the logo leads to have been added.
        this->SetState(LogoState);
    }
}

//------------------------------------------------------------------------------
void StartApp::AddGameState(const zString& level, const zString& exitState)
{
    VekGameStateHandler* game = VekGameStateHandler::Create();
    game->SetName(GameState);
    game->SetSetupMode(GameStateHandler::NewGame);
    game->SetLevelName(level);
    game->SetExitState(exitState);
    this->AddStateHandler(game);
}

//------------------------------------------------------------------------------
//  The quit goes the way a script's quit goes: the current state sees it in
//  its next frame and returns its exit state, so the world is left (and
//  saved) as when the player quits.
//------------------------------------------------------------------------------
void StartApp::OnFrame()
{
    // a movie's passes are not counted: it plays until it ends, however many passes that takes
    if ((this->quitAfterFrames <= 0) || !this->GetCurrentState().IsValid() ||
        this->GetCurrentStateHandler()->IsA(PlayVideoHandler::RTTI))
    {
        // The test for a current state stands before the handler is used, so no handler is asked
        // for its type while there is no state.
        return;
    }
    this->frameCount++;
    // Equality lets the rest run once: with "-quitafter 3", passes 1 and 2 return here, pass 3
    // goes on, and pass 4 returns again if the state is still leaving.
    if (this->frameCount != this->quitAfterFrames)
    {
        return;
    }
    // The picture is taken before the quit is requested. A failed one is only logged, and the
    // program quits all the same.
    if (this->screenshotAtQuit)
    {
        zCaptureServer* capture = zCaptureServer::Instance();
        if (capture && capture->SaveScreenshot())
        {
            LogPrintf("Application: screenshot saved below '%s'\n", capture->GetBaseDirectory().Get());
        }
        else
        {
            LogPrintf("Application: the screenshot could not be saved\n");
        }
    }
    zString where;
    where.Format("state '%s'", this->GetCurrentState().Get());
    const zString level =
        Managers::SetupManager::HasInstance() ? Managers::SetupManager::Instance()->GetCurrentLevel() : zString();
    // Without a level the log names the state alone, as in "state 'MainMenu'".
    if (level.IsValid())
    {
        where.Append(", level '");
        where.Append(level);
        where.Append("'");
    }
    LogPrintf("Application: quitting after %d frames, in %s\n", this->frameCount, where.Get());
    Foundation::Server::Instance()->GetScriptServer()->SetQuitRequested(true);
}
}
