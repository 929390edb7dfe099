/*
 * Runs the main menu: entering it finds the continue button and sets it by CanContinue, and the
 * button events then become state requests, questions or calls to the application. CanContinue is
 * consulted again at "NewGame", to decide whether the player is asked first. The load, save,
 * options and credits screens are requested through RequestIfThere, while "ContinueGame" checks
 * the saved game and sets the handler's setup mode before its request. Questions standing over the
 * menu are cancelled by Escape in OnFrame and dismissed in OnStateLeave.
 */
#include "application/vekmainscreenstate.h"

#include "application/app.h"
#include "application/gamestatehandler.h"
#include "application/vekapp.h"
#include "application/vekokcancelstate.h"
#include "file/zfileserver2.h"
#include "game/vekuserprofile.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "loader/userprofile.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/location/veksavegamemanager.h"
#include "ui/canvas.h"
#include "ui/event.h"
#include "ui/menu/okcancelwindow.h"
#include "ui/menu/questionwindow.h"
#include "ui/server.h"
#include "ui/vekwindow.h"

FOUNDATION_IMPLEMENT_CLASS(Application::VekMainScreenState, "Application::VekMainScreenState",
                           Application::GuiStateHandler);

namespace Application
{
//------------------------------------------------------------------------------
VekMainScreenState::VekMainScreenState() :
    newGameState("Game"),
    continueState("Game"),
    loadState("LoadSaveScreen"),
    optionsState("OptionsScreen"),
    creditsState("CreditsScreen")
{
}

//------------------------------------------------------------------------------
bool VekMainScreenState::CanContinue()
{
    // Without an application there is no profile to ask, and without a profile no database path to
    // look for, so both cases mean nothing can be continued.
    Loader::UserProfile* profile = App::HasInstance() ? App::Instance()->GetUserProfile() : 0;
    if (!profile)
    {
        return false;
    }
    const bool hasGame = zFileServer2::Instance()->FileExists(profile->GetDatabasePath());
    bool ended = false;
    // The application's own flag decides when there is one; the profile's key is read only in its
    // absence.
    if (VekApp::HasInstance())
    {
        ended = VekApp::Instance()->HasGameEnded();
    }
    else
    {
        Game::VekUserProfile::ReadBool(profile, Game::VekUserProfile::GameOverKey, ended);
    }
    return hasGame && !ended;
}

//------------------------------------------------------------------------------
void VekMainScreenState::OnStateEnter(const zString& prevState)
{
    // The base class enters first, because the top window fetched next is taken to be this menu's.
    GuiStateHandler::OnStateEnter(prevState);
    UI::Window* window = UI::Server::Instance()->GetTopWindow();
    z_assert(window);
    UI::Canvas* canvas = window->GetCanvas();
    // A window without a canvas gives a null button, so the one assertion below covers both a
    // missing canvas and a missing button.
    this->continueButton = canvas ? canvas->FindChildElement("continuegame") : 0;
    z_assert(this->continueButton.isvalid());
    // This class sets the button only here: a game that appears or ends while the menu stands does
    // not change it until the menu is entered again.
    this->continueButton->SetEnabled(CanContinue());

    if (Managers::VekAudioManager::HasInstance())
    {
        Managers::VekAudioManager* audio = Managers::VekAudioManager::Instance();
        // Stopping comes before playing, or the title music would be silenced with the rest.
        audio->StopAllSounds();
        audio->PlaySound(Managers::VekAudioManager::MusicSubsystem, "Title Theme", 0.0f, 0);
    }
    if (Managers::MouseCursorManager::HasInstance())
    {
        Managers::MouseCursorManager::Instance()->SetCursor(0);
    }
    Managers::VekSaveGameManager::TellIfContinueRefused(prevState);
}

//------------------------------------------------------------------------------
void VekMainScreenState::OnStateLeave(const zString& nextState)
{
    UI::QuestionWindow::DismissAll();
    GuiStateHandler::OnStateLeave(nextState);
}

//------------------------------------------------------------------------------
zString VekMainScreenState::OnFrame()
{
    // The base frame's answer is returned whatever Escape does: unlike in
    // VekOkCancelState::OnFrame, the key never leads to another state here.
    const zString next = GuiStateHandler::OnFrame();
    if (VekOkCancelState::EscapePressed())
    {
        UI::QuestionWindow::CancelAsking();
    }
    return next;
}

//------------------------------------------------------------------------------
void VekMainScreenState::RequestIfThere(const zString& state)
{
    // The constructor leaves saveState empty, so "SaveGame" ends here without a log line until
    // SetSaveState has named a state.
    if (state.IsEmpty())
    {
        return;
    }
    App* app = App::Instance();
    // "Exit" passes without the lookup, so it needs no handler in the application's table.
    if ((state != "Exit") && !app->FindStateHandlerByName(state))
    {
        LogPrintf("VekMainScreenState: no state '%s' yet, the menu stays\n", state.Get());
        return;
    }
    app->RequestState(state);
}

//------------------------------------------------------------------------------
//  The sound plays before the effect: a new game's first frame may take a
//  while to come.
//------------------------------------------------------------------------------
void VekMainScreenState::OnEvent(UI::Event* event)
{
    z_assert2(event, "guiEvent");
    // Names are compared exactly and at most one branch runs; an unknown name has neither sound
    // nor effect.
    const zString& name = event->GetEventName();
    if (name == "NewGame")
    {
        // a misclick must not cost the player the game they can continue: that is asked first
        if (CanContinue() && VekApp::HasInstance())
        {
            UI::VekWindow::PlayInterfaceSound("Allgemeiner Button");
            VekApp::Instance()->ShowOkCancelWindow(VekApp::StartNewGame);
            // Returning here leaves the current game untouched while the question is open.
            return;
        }
        UI::VekWindow::PlayInterfaceSound("Start Game FX");
        UI::OkCancelWindow::StartNewGame();
    }
    else if (name == "ContinueGame")
    {
        UI::VekWindow::PlayInterfaceSound("Allgemeiner Button");
        // a game that cannot be read is told of here, and the menu stays
        if (!Managers::VekSaveGameManager::CheckCurrentGame())
        {
            return;
        }
        // The mode is set before the state is requested, so the handler already holds it when it
        // is entered. The cast relies on the type check in the assertion.
        StateHandler* handler = App::Instance()->FindStateHandlerByName(this->continueState);
        z_assert2(handler && handler->IsA(GameStateHandler::RTTI), "locState");
        static_cast<GameStateHandler*>(handler)->SetSetupMode(GameStateHandler::ContinueGame);
        App::Instance()->RequestState(this->continueState);
    }
    else if (name == "LoadGame")
    {
        UI::VekWindow::PlayInterfaceSound("Allgemeiner Button");
        RequestIfThere(this->loadState);
    }
    else if (name == "SaveGame")
    {
        UI::VekWindow::PlayInterfaceSound("Allgemeiner Button");
        RequestIfThere(this->saveState);
    }
    else if (name == "Options")
    {
        UI::VekWindow::PlayInterfaceSound("Allgemeiner Button");
        RequestIfThere(this->optionsState);
    }
    else if (name == "Credits")
    {
        UI::VekWindow::PlayInterfaceSound("Allgemeiner Button");
        RequestIfThere("CreditsScreen");
    }
    else if (name == "Quit")
    {
        UI::VekWindow::PlayInterfaceSound("End Game FX");
        VekApp::Instance()->ShowQuitGameWindow();
    }
}
}
