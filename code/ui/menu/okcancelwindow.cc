/*
 * Asks the player one question, or shows one message, and carries out the answer according to the
 * kind set beforehand. SetKind looks up the text, and Open has UpdateElements put text and buttons
 * in place, so the kind has to be set before Open. "Ok" dismisses the window and passes to
 * Confirm, which sends the answer on to the load/save screens or requests an application state;
 * "Cancel" goes to Cancel, which adds work of its own only for the restart question. One instance
 * exists at a time.
 */
#include "ui/menu/okcancelwindow.h"

#include "application/app.h"
#include "application/vekapp.h"
#include "application/vekgamestatehandler.h"
#include "application/vekloadsavescreenstate.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "locale/zlocaleserver.h"
#include "ui/ingame_menu/vekingameloadsave.h"
#include "ui/ingame_menu/vekingamemenu.h"

FOUNDATION_IMPLEMENT_CLASS(UI::OkCancelWindow, "UI::OkCancelWindow", UI::Window);

namespace UI
{
OkCancelWindow* OkCancelWindow::Singleton = 0;

namespace
{
// the load/save window of the open in-game menu, or null
VekIngameLoadSave* IngameLoadSaveWindow()
{
    // An existing but closed menu counts as none. The type test below comes before the cast,
    // because the menu hands out a plain Window.
    if (!VekIngameMenu::HasInstance() || !VekIngameMenu::Instance()->IsOpen())
    {
        return 0;
    }
    Window* w = VekIngameMenu::Instance()->GetLoadSaveWindow();
    return (w && w->IsA(VekIngameLoadSave::RTTI)) ? static_cast<VekIngameLoadSave*>(w) : 0;
}

// Indexed by kind, so the order must follow the kind constants. A kind added without a key here
// would leave a null entry, which KindKey returns as if the kind were unknown.
const char* const KindKeys[OkCancelWindow::NumKinds] = {"start_new_game", "delete_save_game",
                                                        "override_save_game", "load_the_game",
                                                        "restart_game", "low_memory_status",
                                                        "save_unreadable", "game_unreadable",
                                                        "game_not_kept_disk_full", "game_not_kept_unwritable",
                                                        "settings_not_kept_disk_full",
                                                        "settings_not_kept_unwritable"};
}

//------------------------------------------------------------------------------
OkCancelWindow::OkCancelWindow() :
    kind(DeleteSaveGameKind)
{
    z_assert(0 == Singleton);
    Singleton = this;
    this->SetResourceName("gui/deletescreen");
}

OkCancelWindow::~OkCancelWindow()
{
    if (Window::IsOpen())
    {
        this->Close();
    }
    z_assert(0 != Singleton);
    Singleton = 0;
}

OkCancelWindow* OkCancelWindow::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool OkCancelWindow::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
const char* OkCancelWindow::KindKey(int kind)
{
    return ((kind >= 0) && (kind < NumKinds)) ? KindKeys[kind] : 0;
}

void OkCancelWindow::SetKind(int k)
{
    const char* key = KindKey(k);
    // A kind without a key keeps the former text, and Confirm does nothing for it.
    if (key)
    {
        zLocaleServer* locale = zLocaleServer::Instance();
        // Without a locale server the key itself is shown, such as "restart_game".
        this->questionText = locale ? locale->GetLocaleText(key) : zString(key);
    }
    this->kind = k;
}

//------------------------------------------------------------------------------
void OkCancelWindow::Open()
{
    VekWindow::Open();
    this->UpdateElements();
}

//------------------------------------------------------------------------------
void OkCancelWindow::UpdateElements()
{
    // While closed there is no canvas to fill; Open calls this once there is.
    if (!Window::IsOpen())
    {
        return;
    }
    Canvas* canvas = this->GetCanvas();
    z_assert(canvas);
    Element* ok = canvas->FindChildElement("Ok");
    // A missing element and one of another type both end as null here, which the assert turns
    // fatal.
    this->okButton = (ok && ok->IsA(Button::RTTI)) ? static_cast<Button*>(ok) : 0;
    z_assert(this->okButton.isvalid());
    this->okButton->SetVisible(true);
    Element* cancel = canvas->FindChildElement("Cancel");
    this->cancelButton = (cancel && cancel->IsA(Button::RTTI)) ? static_cast<Button*>(cancel) : 0;
    z_assert(this->cancelButton.isvalid());
    if (IsMessageKind(this->kind))
    {
        // every opening reads the resource afresh: the next question finds both buttons in place
        const float halfway =
            0.5f * (this->cancelButton->GetScreenPosition().x - this->okButton->GetScreenPosition().x);
        // With Ok at x 0.2 and Cancel at 0.6 the offset is 0.5 * 0.4 = 0.2, which puts Ok at 0.4,
        // midway. Both positions are read before the move, since moving Ok changes the difference.
        this->okButton->Move(vector2(halfway, 0.0f));
        this->cancelButton->SetVisible(false);
    }
    Element* label = canvas->FindChildElement("TextLabel");
    this->text = (label && label->IsA(TextLabel::RTTI)) ? static_cast<TextLabel*>(label) : 0;
    z_assert(this->text.isvalid());
    this->text->SetText(this->questionText);
}

//------------------------------------------------------------------------------
//  The answer's effect runs after the close was set going: an OK that starts
//  another question (a save that fails) opens it over this one, which Open
//  closes first.
//------------------------------------------------------------------------------
void OkCancelWindow::OnEvent(Event* e)
{
    z_assert(e);
    const zString& name = e->GetEventName();
    if (name == "Ok")
    {
        PlayInterfaceSound("OK Button");
        this->Dismiss(false);
        this->Confirm();
    }
    else if (name == "Cancel")
    {
        this->Cancel();
    }
}

//------------------------------------------------------------------------------
bool OkCancelWindow::Cancel()
{
    // Refusing the restart also takes back the graphics setting; the IsAsking test keeps a cancel
    // with no question pending from doing so.
    if (this->IsAsking() && (RestartGameKind == this->kind) && Application::VekApp::HasInstance())
    {
        Application::VekApp::Instance()->RestorePreviousGraphicsSetting();
    }
    return QuestionWindow::Cancel();
}

bool OkCancelWindow::IsMessageKind(int k)
{
    // Compares by number, so the message kinds must stay together at the end: a new kind with a
    // real choice belongs before SaveUnreadableKind, or it loses its Cancel button.
    return (k >= SaveUnreadableKind) && (k < NumKinds);
}

//------------------------------------------------------------------------------
void OkCancelWindow::Confirm()
{
    switch (this->kind)
    {
        case StartNewGameKind:
            StartNewGame();
            break;
        case DeleteSaveGameKind:
            // True means the load/save screen state took the answer; otherwise the deletion falls
            // through to the in-game window.
            if (Application::VekLoadSaveScreenState::ConfirmDeleteQuestion())
            {
                break;
            }
            [[fallthrough]];
        case OverrideSaveGameKind:
        case LoadTheGameKind:
        {
            // asked in the game: the in-game menu's load/save window answers
            VekIngameLoadSave* loadSave = IngameLoadSaveWindow();
            // Loading has its own call; deleting and overwriting share OnConfirmed.
            if (loadSave && (LoadTheGameKind == this->kind))
            {
                loadSave->LoadConfirmed();
            }
            else if (loadSave)
            {
                loadSave->OnConfirmed();
            }
            else
            {
                // without a screen to act on it the question only closes
                LogPrintf("OkCancelWindow: '%s' confirmed, but no load/save screen is there to act on it\n",
                          KindKeys[this->kind]);
            }
            break;
        }
        case RestartGameKind:
            Application::App::Instance()->RequestState("Exit");
            break;
        // Nothing is left to do for these kinds but the sound: OnEvent has already set the close
        // going.
        case LowMemoryStatusKind:
        case SaveUnreadableKind:
        case GameUnreadableKind:
        case GameNotKeptDiskFullKind:
        case GameNotKeptUnwritableKind:
        case SettingsNotKeptDiskFullKind:
        case SettingsNotKeptUnwritableKind:
            PlayInterfaceSound("Back Button");
            break;
        default:
            break;
    }
}

//------------------------------------------------------------------------------
//  The sample names its first level in the profile ("StartLevel"); a
//  profile without the key starts where the story starts.
//------------------------------------------------------------------------------
void OkCancelWindow::StartNewGame()
{
    Application::App* app = Application::App::Instance();
    Application::VekGameStateHandler* game = Application::VekGameStateHandler::FindGameState();
    z_assert(game);
    // Level and mode are handed over before the state is requested, so that the game state has
    // them by the time it is entered.
    game->SetLevelName(Application::VekApp::GetProfileStartLevel());
    game->SetSetupMode(Application::GameStateHandler::NewGame);
    app->RequestState("Game");
    if (Application::VekApp::HasInstance())
    {
        Application::VekApp::Instance()->SetCurrentLevelIndex(-1);
    }
}
}
