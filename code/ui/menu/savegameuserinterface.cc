/*
 * Connects an engine file dialog to the save-game manager. Open builds and sets up the dialog,
 * hangs the member event handler on it and records it as this window's engine window. When the
 * dialog reports its OK, the handler reads the chosen name and passes it to SaveUnder, which does
 * the saving. The dialog holds a plain pointer to the handler, so the destructor unhooks it before
 * closing.
 */
#include "ui/menu/savegameuserinterface.h"

#include "gui/zguifiledialog.h"
#include "gui/zguiserver.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "loader/server.h"
#include "loader/userprofile.h"
#include "managers/savegamemanager.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(UI::SaveGameUserInterface, "UI::SaveGameUserInterface", UI::WindowBase);

namespace UI
{
const char* const SaveGameUserInterface::DefaultFileName = "Default Savegame";
const char* const SaveGameUserInterface::Pattern = "*.kq";
const char* const SaveGameUserInterface::Extension = "kq";

//------------------------------------------------------------------------------
SaveGameUserInterface::EventHandler::EventHandler(SaveGameUserInterface* owner) :
    ui(owner)
{
    z_assert(this->ui);
}

//------------------------------------------------------------------------------
//  The dialog hears every event of the GUI; only its own OK is the answer.
//------------------------------------------------------------------------------
void SaveGameUserInterface::EventHandler::HandleEvent(const zGuiEvent& event)
{
    zGuiWindow* dialog = this->ui->GetEngineWindow();
    // Without the widget check, an OK from some other file dialog would start a save here too.
    if ((0 == dialog) || (event.GetWidget() != dialog) || (zGuiEvent::DialogOk != event.GetType()))
    {
        return;
    }
    // The cast holds because Open is where the engine window is set, and it makes a
    // "zguifiledialog".
    const char* name = static_cast<zGuiFileDialog*>(dialog)->GetFilename();
    if (name)
    {
        this->ui->SaveUnder(name);
    }
}

//------------------------------------------------------------------------------
SaveGameUserInterface::SaveGameUserInterface() :
    eventHandler(this)
{
    this->SetTitle("Save Game");
}

SaveGameUserInterface::~SaveGameUserInterface()
{
    if (this->IsOpen())
    {
        // the dialog must not call a handler that is going
        this->GetEngineWindow()->SetEventHandler(nullptr);
        this->Close();
    }
}

//------------------------------------------------------------------------------
void SaveGameUserInterface::Open()
{
    // A second dialog would replace the recorded engine window, and the first one's OK would then
    // no longer be recognised by HandleEvent.
    z_assert(!this->IsOpen());
    auto* dialog = static_cast<zGuiFileDialog*>(zGuiServer::Instance()->NewWindow("zguifiledialog", false));
    dialog->SetTitle(this->GetTitle().Get());
    const zString folder = Loader::Server::Instance()->GetUserProfile()->GetSaveGameDirectory();
    dialog->SetDirectory(folder.Get());
    dialog->SetSaveMode(true);
    dialog->SetPattern(Pattern);
    dialog->SetStripExtension(true);
    dialog->SetExtension(Extension);
    dialog->SetDefaultFilename(DefaultFileName);
    dialog->Show();
    dialog->SetEventHandler(&this->eventHandler);
    // HandleEvent compares the event's widget with this pointer, so the dialog's OK counts only
    // once it is recorded here.
    this->SetEngineWindow(dialog);
}

//------------------------------------------------------------------------------
bool SaveGameUserInterface::SaveUnder(const zString& fileName)
{
    // The console line is optional: without a console the save goes on silently. Without a
    // save-game manager nothing is written and the result is false, as it is when the manager's
    // own save fails.
    if (Console::HasInstance())
    {
        Console::Instance()->Printf("Saving game: %s", fileName.Get());
    }
    if (!Managers::SaveGameManager::HasInstance())
    {
        LogPrintf("SaveGameUserInterface: no save-game manager; '%s' is not saved\n", fileName.Get());
        return false;
    }
    return Managers::SaveGameManager::Instance()->SaveGame(fileName);
}
}
