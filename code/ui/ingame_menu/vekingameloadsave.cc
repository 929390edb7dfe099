#include "ui/ingame_menu/vekingameloadsave.h"

#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/location/veksavegamemanager.h"
#include "managers/setupmanager.h"
#include "ui/canvas.h"
#include "ui/ingame_menu/vekingamemenu.h"
#include "ui/label.h"
#include "ui/menu/okcancelwindow.h"
#include "ui/textlabel.h"
#include "ui/vekwindow.h"
#include "util/textrenderer.h"

FOUNDATION_IMPLEMENT_CLASS(UI::VekIngameLoadSave, "UI::VekIngameLoadSave", UI::Window);

namespace UI
{
const char* const VekIngameLoadSave::ResourceName = "gui/loadgame";
const char* const VekIngameLoadSave::AutoSaveName = "AutoSave";
const char* const VekIngameLoadSave::TitleName = "title";
const char* const VekIngameLoadSave::SaveAgainKey = "loadsave_save_again";

namespace
{
Managers::VekSaveGameManager* SaveGames()
{
    return Managers::VekSaveGameManager::Instance();
}

// the temporary screenshot goes when the window is left without a save: the next save
// needs a fresh one, taken when the in-game menu opens again
void DropTemporaryScreenshot()
{
    SaveGames()->DropScreenshot();
}
}

//------------------------------------------------------------------------------
VekIngameLoadSave::VekIngameLoadSave() :
    overwriteMode(false),
    saveRequested(false),
    frameCounter(0),
    savePending(false),
    closeRequested(false)
{
    this->SetResourceName(ResourceName);
    this->slotList.SetOverwriteWriter([this](int listPosition, int slot) {
        return this->WriteOverwrite(listPosition, slot);
    });
}

VekIngameLoadSave::~VekIngameLoadSave()
{
    if (this->IsOpen())
    {
        this->Close();
    }
}

//------------------------------------------------------------------------------
void VekIngameLoadSave::Open()
{
    Window::Open();
    this->okCancelWindow = OkCancelWindow::HasInstance() ? OkCancelWindow::Instance() : 0;
    this->slotList.ListSaveGames();
    this->slotList.SortSaveGames();
    this->slotList.FindSlotElements(this->GetCanvas());
}

//------------------------------------------------------------------------------
void VekIngameLoadSave::Close()
{
    z_assert2(this->IsOpen(), "this->IsOpen()");
    // a question this window asked goes with it: left over the game, its OK would find no
    // window to act on
    if (this->slotList.IsWaiting() && this->okCancelWindow.isvalid() && this->okCancelWindow->IsOpen())
    {
        this->okCancelWindow->Dismiss(true);
    }
    Window::Close();
    if (VekIngameMenu::HasInstance() && VekIngameMenu::Instance()->IsOpen())
    {
        VekIngameMenu::Instance()->Show();
    }
    this->okCancelWindow = 0;
    this->slotList.Reset();
    this->overwriteMode = false;
    this->saveRequested = false;
    this->savePending = false;
    this->frameCounter = 0;
    this->closeRequested = false;
}

//------------------------------------------------------------------------------
//  A new save is written in the frame after the click that prepared it, so
//  the click's sound and the button's look come first.
//------------------------------------------------------------------------------
void VekIngameLoadSave::OnFrame()
{
    const bool asking = this->okCancelWindow.isvalid() && this->okCancelWindow->IsOpen();
    if (this->slotList.IsWaiting() && !asking)
    {
        this->slotList.SetWaiting(false);
    }
    if (this->savePending && this->saveRequested)
    {
        this->frameCounter++;
        if (this->frameCounter >= 1)
        {
            const int position = this->NewSavePosition();
            this->CreateSaveGame(position, position < SaveSlotList::NumSlots ? position : -1, "");
            this->savePending = false;
            this->saveRequested = false;
            this->frameCounter = 0;
        }
    }
    Window::OnFrame();
    if (this->closeRequested && this->IsOpen())
    {
        this->Close();
    }
}

//------------------------------------------------------------------------------
void VekIngameLoadSave::OnEvent(Event* e)
{
    z_assert2(e, "guiEvent");
    const zString& name = e->GetEventName();
    const bool asking = this->okCancelWindow.isvalid() && this->okCancelWindow->IsOpen();
    if (name == "SaveGame")
    {
        VekWindow::PlayInterfaceSound("Allgemeiner Button");
        if (this->savePending || asking)
        {
            return;
        }
        // the screenshot is the save's picture: once a save used it (or the window was left
        // without saving), this opening of the menu saves no more; the player is told how to
        // save again rather than left clicking a button that does nothing
        if (!SaveGames()->ScreenshotExists())
        {
            this->ShowSaveAgainNote();
            return;
        }
        if (!this->slotList.IsSlotSelected())
        {
            this->overwriteMode = false;
            this->savePending = this->PrepareSave("");
        }
        else
        {
            this->overwriteMode = true;
            this->slotList.SetPendingAction(SaveSlotList::SaveAction);
            this->AskConfirmation(OkCancelWindow::OverrideSaveGameKind);
        }
    }
    else if (name == "LoadGame")
    {
        VekWindow::PlayInterfaceSound("Allgemeiner Button");
        if (this->slotList.IsSelectedDamaged())
        {
            // nothing to ask before a load that cannot be: the player is told at once
            this->LoadConfirmed();
        }
        else if (this->slotList.IsSlotSelected())
        {
            this->AskConfirmation(OkCancelWindow::LoadTheGameKind);
        }
    }
    else if (name == "Cancel")
    {
        VekWindow::PlayInterfaceSound("Back Button");
        if (!asking)
        {
            this->closeRequested = true;
            if (!this->slotList.GetSavedWhileOpen())
            {
                DropTemporaryScreenshot();
            }
        }
    }
    else if (name == "Select")
    {
        VekWindow::PlayInterfaceSound("Allgemeiner Button");
        this->slotList.SelectSlot(e->GetSender());
    }
    else if (name == "ScrollUp")
    {
        VekWindow::PlayInterfaceSound("Allgemeiner Button");
        if (!asking)
        {
            this->slotList.ScrollUp();
        }
    }
    else if (name == "ScrollDown")
    {
        VekWindow::PlayInterfaceSound("Allgemeiner Button");
        if (!asking)
        {
            this->slotList.ScrollDown();
        }
    }
    else if (name == "Delete")
    {
        VekWindow::PlayInterfaceSound("Allgemeiner Button");
        if (this->slotList.IsSlotSelected())
        {
            this->slotList.SetPendingAction(SaveSlotList::DeleteAction);
            this->AskConfirmation(OkCancelWindow::DeleteSaveGameKind);
        }
    }
}

//------------------------------------------------------------------------------
void VekIngameLoadSave::ShowSaveAgainNote()
{
    const zString note = this->slotList.GetLocaleText(SaveAgainKey);
    LogPrintf("VekIngameLoadSave: no picture left for a save in this opening of the menu: '%s'\n", note.Get());
    Canvas* canvas = this->GetCanvas();
    Element* title = canvas ? canvas->FindChildElement(TitleName) : 0;
    if (title && title->IsA(TextLabel::RTTI))
    {
        // a title that localizes its text (the sample's) takes the key, as the resource does
        TextLabel* label = static_cast<TextLabel*>(title);
        const bool localizes = label->GetTextRenderer() && label->GetTextRenderer()->GetLocalize();
        label->SetText(localizes ? zString(SaveAgainKey) : note);
    }
}

//------------------------------------------------------------------------------
void VekIngameLoadSave::AskConfirmation(int kind)
{
    if (this->okCancelWindow.isvalid() && !this->okCancelWindow->IsOpen())
    {
        this->okCancelWindow->SetKind(kind);
        this->okCancelWindow->Open();
        this->slotList.SetWaiting(true);
    }
}

//------------------------------------------------------------------------------
void VekIngameLoadSave::OnConfirmed()
{
    this->slotList.OnConfirmed();
    this->overwriteMode = false;
}

//------------------------------------------------------------------------------
//  A load that was refused leaves the player in this window over the same
//  game: the temporary screenshot stays for a save in this opening.
//------------------------------------------------------------------------------
void VekIngameLoadSave::LoadConfirmed()
{
    if (!this->slotList.LoadSelectedGame())
    {
        this->slotList.WaitForAnswer();
    }
    else if (!this->slotList.GetSavedWhileOpen())
    {
        DropTemporaryScreenshot();
    }
}

//------------------------------------------------------------------------------
zString VekIngameLoadSave::LocationText(const zString& name) const
{
    const zString level =
        Managers::SetupManager::HasInstance() ? Managers::SetupManager::Instance()->GetCurrentLevel() : zString();
    return this->slotList.GetPlaceText(name, level);
}

int VekIngameLoadSave::NewSavePosition() const
{
    if (this->slotList.FindAutoSaveFile().IsEmpty())
    {
        return 0;
    }
    return this->slotList.GetNumRecords() < 1 ? this->slotList.GetNumRecords() : 1;
}

//------------------------------------------------------------------------------
//  The base name is fixed here, with the thumbnail copied under it; the save
//  itself is written later (the next frame, or at once for the auto-save and
//  an overwrite).
//------------------------------------------------------------------------------
bool VekIngameLoadSave::PrepareSave(const zString& name)
{
    this->baseName = this->slotList.MakeBaseName(this->LocationText(name), this->slotList.GetDateString());
    if (this->baseName.IsEmpty())
    {
        // refused and logged by the list: the place text makes no plain file name
        return false;
    }
    SaveGames()->CopyScreenshot(this->baseName);
    this->saveRequested = true;
    this->frameCounter = 0;
    return true;
}

//------------------------------------------------------------------------------
//  A save that could not be written is not listed: the player sees the
//  failure window and the list as it was.
//------------------------------------------------------------------------------
bool VekIngameLoadSave::CreateSaveGameContent(int listPosition, int slot, const zString& name)
{
    Managers::VekSaveGameManager* saveGames = SaveGames();
    if (saveGames->GetScreenshotPath().IsEmpty())
    {
        return false;
    }
    SaveSlotInfo record;
    record.fileName = this->baseName + ".bh";
    record.dateText = SaveSlotList::DatePart(record.fileName);
    record.screenshotPath = saveGames->GetScreenshotPath();
    const bool shown = (name != AutoSaveName) && (slot >= 0) && (slot < SaveSlotList::NumSlots) &&
                       this->slotList.HasSlotElements();
    if (shown)
    {
        this->slotList.GetPicture(slot)->SetTexture(record.screenshotPath);
        this->slotList.GetPicture(slot)->SetVisible(true);
        this->slotList.GetCaption(slot)->SetText(this->slotList.BuildCaption(record.fileName));
        this->slotList.GetCaption(slot)->SetVisible(true);
    }
    if (!saveGames->SaveGame(record.fileName))
    {
        if (this->slotList.HasSlotElements())
        {
            this->slotList.UpdateScreen();
        }
        return false;
    }
    this->slotList.InsertRecord(listPosition, record);
    // an overwrite keeps the slots as they are until the list is refilled
    if ((name != AutoSaveName) && !this->overwriteMode && this->slotList.HasSlotElements())
    {
        this->slotList.UpdateScreen();
    }
    return true;
}

bool VekIngameLoadSave::CreateSaveGame(int listPosition, int slot, const zString& name)
{
    const bool saved = this->CreateSaveGameContent(listPosition, slot, name);
    // the save-game manager dropped the temporary screenshot either way
    this->slotList.SetSavedWhileOpen(true);
    return saved;
}

zString VekIngameLoadSave::WriteOverwrite(int listPosition, int slot)
{
    if (!this->PrepareSave(""))
    {
        return zString();
    }
    this->saveRequested = false;
    return this->CreateSaveGame(listPosition, slot, "") ? this->baseName + ".bh" : zString();
}

//------------------------------------------------------------------------------
//  The new auto-save is written first; the earlier auto-saves go only once
//  it is there, so a failed auto-save never leaves the player without one.
//------------------------------------------------------------------------------
bool VekIngameLoadSave::ShowSaveGame(const zString& name)
{
    this->slotList.Reset();
    zArray<zString> earlier;
    const zArray<zString> files = zFileServer2::Instance()->ListMatchingFiles(this->slotList.GetSaveFolder(), "*.bh");
    for (int i = 0; i < files.Size(); i++)
    {
        const zString file = files[i].ExtractFileName();
        if (this->slotList.IsAutoSaveName(file))
        {
            earlier.Append(file);
        }
    }
    this->overwriteMode = false;
    if (!this->PrepareSave(name))
    {
        return false;
    }
    this->saveRequested = false;
    if (!this->CreateSaveGame(0, -1, name))
    {
        return false;
    }
    const zString written = this->baseName + ".bh";
    for (int i = 0; i < earlier.Size(); i++)
    {
        if (earlier[i] != written)
        {
            SaveGames()->DeleteSaveGame(earlier[i]);
        }
    }
    LogPrintf("VekIngameLoadSave: auto-saved as '%s'\n", written.Get());
    return true;
}
}
