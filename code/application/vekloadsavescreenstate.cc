#include "application/vekloadsavescreenstate.h"

#include "application/app.h"
#include "application/vekapp.h"
#include "application/vekgamestatehandler.h"
#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/location/veksavegamemanager.h"
#include "managers/setupmanager.h"
#include "ui/canvas.h"
#include "ui/event.h"
#include "ui/menu/okcancelwindow.h"
#include "ui/vekwindow.h"
#include "ui/window.h"

FOUNDATION_IMPLEMENT_CLASS(Application::VekLoadSaveScreenState, "Application::VekLoadSaveScreenState",
                           Application::VekOkCancelState);

namespace Application
{
namespace
{
const char* const LoadSaveStateName = "LoadSaveScreen";
const char* const GameStateName = "Game";
// the resource's save button, shared with the in-game window
const char* const SaveButtonName = "SaveButton";
}

//------------------------------------------------------------------------------
VekLoadSaveScreenState::VekLoadSaveScreenState()
{
    this->slotList.SetOverwriteWriter([this](int listPosition, int) {
        const zString written = this->SaveIntoSlot(listPosition);
        if (written.IsValid())
        {
            this->slotList.SetSavedWhileOpen(true);
        }
        return written;
    });
}

VekLoadSaveScreenState::~VekLoadSaveScreenState() = default;

//------------------------------------------------------------------------------
void VekLoadSaveScreenState::OnStateEnter(const zString& prevState)
{
    VekOkCancelState::OnStateEnter(prevState);
    this->okCancelWindow = UI::OkCancelWindow::Instance();
    this->slotList.ListSaveGames();
    this->slotList.SortSaveGames();
    UI::Window* window = this->GetWindow();
    z_assert(window && window->GetCanvas());
    this->slotList.FindSlotElements(window->GetCanvas());
    // the resource is the in-game window's too; this screen has no game to save, so its save
    // button would only click
    UI::Element* save = window->GetCanvas()->FindChildElement(SaveButtonName);
    if (save)
    {
        save->SetVisible(false);
    }
    // back from the game without a game: the load this screen handed over was refused there
    // (its check had passed here; the copy over the current game fell short)
    VekGameStateHandler* game = VekGameStateHandler::FindGameState();
    if ((prevState == GameStateName) && game && game->IsGameRefused())
    {
        Managers::VekSaveGameManager::TellSaveUnreadable("");
        this->slotList.WaitForAnswer();
    }
}

//------------------------------------------------------------------------------
//  A question still open as the screen is left (another state requested
//  under it) goes with it: its answer would find no list to act on.
//------------------------------------------------------------------------------
void VekLoadSaveScreenState::OnStateLeave(const zString& nextState)
{
    if (this->slotList.IsWaiting() && this->okCancelWindow.isvalid() && this->okCancelWindow->IsOpen())
    {
        this->okCancelWindow->Dismiss(true);
    }
    this->okCancelWindow = 0;
    this->slotList.Reset();
    VekOkCancelState::OnStateLeave(nextState);
}

//------------------------------------------------------------------------------
zString VekLoadSaveScreenState::OnFrame()
{
    if (this->slotList.IsWaiting() && this->okCancelWindow.isvalid() && !this->okCancelWindow->IsOpen())
    {
        this->slotList.SetWaiting(false);
    }
    return VekOkCancelState::OnFrame();
}

//------------------------------------------------------------------------------
//  A handler may leave the state (a load requests "Game"): nothing of the
//  list is touched after the request.
//------------------------------------------------------------------------------
void VekLoadSaveScreenState::OnEvent(UI::Event* event)
{
    z_assert2(event, "guiEvent");
    const zString& name = event->GetEventName();
    const bool questionOpen = this->okCancelWindow.isvalid() && this->okCancelWindow->IsOpen();
    if (name == "SaveGame")
    {
        UI::VekWindow::PlayInterfaceSound("Allgemeiner Button");
    }
    else if (name == "LoadGame")
    {
        UI::VekWindow::PlayInterfaceSound("Allgemeiner Button");
        // a game that ended is over only until the player loads one; a click that hands no
        // save over (nothing selected, a damaged save) leaves the ended game ended, or
        // "Continue" would offer it again
        if (!this->slotList.LoadSelectedGame())
        {
            this->slotList.WaitForAnswer();
        }
        else if (VekApp::HasInstance())
        {
            VekApp::Instance()->ClearGameOver();
        }
        this->DeleteTemporaryScreenshot();
    }
    else if (name == "Cancel")
    {
        UI::VekWindow::PlayInterfaceSound("Back Button");
        if (!questionOpen)
        {
            App::Instance()->RequestState(this->GetOkState());
        }
        this->DeleteTemporaryScreenshot();
    }
    else if (name == "Select")
    {
        UI::VekWindow::PlayInterfaceSound("Allgemeiner Button");
        this->slotList.SelectSlot(event->GetSender());
    }
    else if (name == "ScrollUp")
    {
        UI::VekWindow::PlayInterfaceSound("Allgemeiner Button");
        if (!questionOpen)
        {
            this->slotList.ScrollUp();
        }
    }
    else if (name == "ScrollDown")
    {
        UI::VekWindow::PlayInterfaceSound("Allgemeiner Button");
        if (!questionOpen)
        {
            this->slotList.ScrollDown();
        }
    }
    else if (name == "Delete")
    {
        UI::VekWindow::PlayInterfaceSound("Allgemeiner Button");
        if (this->slotList.IsSlotSelected())
        {
            this->SetPendingAction(UI::SaveSlotList::DeleteAction);
            this->AskDelete();
        }
    }
}

//------------------------------------------------------------------------------
void VekLoadSaveScreenState::AskDelete()
{
    if (this->okCancelWindow.isvalid() && !this->okCancelWindow->IsOpen())
    {
        this->okCancelWindow->SetKind(UI::OkCancelWindow::DeleteSaveGameKind);
        this->okCancelWindow->Open();
        this->slotList.SetWaiting(true);
    }
}

void VekLoadSaveScreenState::DeleteTemporaryScreenshot()
{
    if (this->slotList.GetSavedWhileOpen() || !Managers::VekSaveGameManager::HasInstance())
    {
        return;
    }
    const zString screenshot = Managers::VekSaveGameManager::Instance()->GetScreenshotFileName();
    zFileServer2* fs = zFileServer2::Instance();
    if (fs->FileExists(screenshot))
    {
        fs->DeleteFile(screenshot);
    }
}

//------------------------------------------------------------------------------
void VekLoadSaveScreenState::OnConfirmed()
{
    this->slotList.OnConfirmed();
}

void VekLoadSaveScreenState::SetPendingAction(const zString& action)
{
    this->slotList.SetPendingAction(action);
}

void VekLoadSaveScreenState::SetNewState(const zString& newState)
{
    this->SetPendingAction(newState);
}

bool VekLoadSaveScreenState::ConfirmDeleteQuestion()
{
    if (!App::HasInstance() || (VekApp::HasInstance() && VekApp::Instance()->IsIngameMenuOpen()))
    {
        return false;
    }
    StateHandler* handler = App::Instance()->FindStateHandlerByName(LoadSaveStateName);
    if (!handler || !handler->IsA(VekLoadSaveScreenState::RTTI))
    {
        return false;
    }
    static_cast<VekLoadSaveScreenState*>(handler)->OnConfirmed();
    return true;
}

//------------------------------------------------------------------------------
//  Named as the in-game window names a save: after the level the game was
//  left in, which is the place the save holds.
//------------------------------------------------------------------------------
zString VekLoadSaveScreenState::SaveIntoSlot(int listPosition)
{
    Managers::VekSaveGameManager* manager = Managers::VekSaveGameManager::Instance();
    const zString date = this->slotList.GetDateString();
    const zString place = this->slotList.GetPlaceText("", Managers::SetupManager::Instance()->GetCurrentLevel());
    const zString baseName = this->slotList.MakeBaseName(place, date);
    zString written;
    if (baseName.IsValid())
    {
        const zString fileName = baseName + ".bh";
        manager->CopyScreenshot(fileName);
        if (manager->GetScreenshotPath().IsValid() && manager->SaveGame(fileName))
        {
            UI::SaveSlotInfo record;
            // without a temporary screenshot there was nothing to copy: the empty picture, as listed
            record.screenshotPath = zFileServer2::Instance()->FileExists(manager->GetScreenshotPath())
                                        ? manager->GetScreenshotPath()
                                        : zString(UI::SaveSlotList::EmptyScreenshot);
            record.fileName = fileName;
            record.dateText = date;
            record.dateText.ReplaceCharsInSet(":. ", '_');
            this->slotList.InsertRecord(listPosition, record);
            written = fileName;
        }
    }
    this->slotList.UpdateScreen();
    return written;
}
}
