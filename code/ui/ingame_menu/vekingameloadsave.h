#pragma once
//------------------------------------------------------------------------------
//  UI::VekIngameLoadSave: the load/save window over the paused game
//  ("gui/loadgame"), opened from the in-game menu, and the game's auto-save.
//  It shows the saves four at a time (UI::SaveSlotList) and by its events:
//
//  | event        | cue                  | then                                  |
//  | "SaveGame"   | "Allgemeiner Button" | no save chosen (none, or an empty     |
//  |              |                      | row): a new save, written by the next |
//  |              |                      | frame; a save chosen: asks            |
//  |              |                      | "override_save_game"                  |
//  | "LoadGame"   | "Allgemeiner Button" | a slot selected: asks "load_the_game" |
//  |              |                      | (one listed as damaged: tells at once |
//  |              |                      | that it cannot be read)               |
//  | "Delete"     | "Allgemeiner Button" | a slot selected: asks                 |
//  |              |                      | "delete_save_game"                    |
//  | "Cancel"     | "Back Button"        | closes at the next frame              |
//  | "Select"     | "Allgemeiner Button" | selects the sender's slot             |
//  | "ScrollUp",  | "Allgemeiner Button" | pages one record (not while a         |
//  | "ScrollDown" |                      | question is open)                     |
//
//  A save that cannot be loaded (listed as damaged, or found so when it is
//  loaded) leaves the game as it is: the player is told in the game's message
//  window ("save_unreadable"), the window stays open and can still save.
//
//  A save is named after the place it is made in (SaveSlotList::GetPlaceText).
//  A save needs the temporary screenshot the in-game menu took when it
//  opened; the save consumes it, so one opening of the menu makes at most
//  one save: a second "SaveGame" (or one after the window was left without
//  saving) saves nothing and shows in the window's title how to save again
//  ("loadsave_save_again": close the menu and open it again). A new save is listed first,
//  or second under the auto-save. While a question is open the rows stay
//  readable around it; the window keeps the action an OK carries out itself, so deleting
//  and overwriting also work in a game started without the main menu.
//  Writing goes through Managers::VekSaveGameManager::SaveGame alone, which
//  replaces a save only once the new one is whole: an overwrite whose write
//  fails keeps the old save listed and on disk.
//
//  The auto-save: the save-game manager keeps an instance of its own that is
//  never opened and calls ShowSaveGame("AutoSave") on it; the new auto-save
//  replaces the earlier ones, other saves are untouched.
//
//  Closing takes an open question of the window along and shows the in-game
//  menu again; Escape answers a question as Cancel (the game state routes
//  it to the question), the window and the menu stay. Created by name through the factory
//  (the in-game menu) or by the save-game manager; main thread only.
//------------------------------------------------------------------------------
#include "ui/ingame_menu/saveslotlist.h"
#include "ui/window.h"

namespace UI
{
class OkCancelWindow;

class VekIngameLoadSave : public Window
{
    FOUNDATION_DECLARE_CLASS(VekIngameLoadSave);

public:
    VekIngameLoadSave();
    // closes an open window
    ~VekIngameLoadSave() override;

    // the window, then the saves listed, ordered and shown
    void Open() override;
    // fatal when closed ("this->IsOpen()"): a question it asked closes, the window closes, the
    // in-game menu shows again and the list is forgotten
    void Close() override;
    // the question answered; a prepared save written; a requested close
    void OnFrame() override;
    // the events of the table above; fatal for null
    void OnEvent(Event* e) override;

    // the auto-save under the name (the save-game manager's "AutoSave"), after the manager took
    // a new temporary screenshot; true when it was written
    bool ShowSaveGame(const zString& name);
    // OK on "delete_save_game" or "override_save_game": the pending action on the selection
    void OnConfirmed();
    // OK on "load_the_game": the selected save loads; one that cannot leaves the game as it is
    // and the player told so
    void LoadConfirmed();

    // the list the window shows (tests set its clock, texts and folders)
    SaveSlotList& GetSlotList();
    bool IsSavePending() const;
    bool IsCloseRequested() const;

    static const char* const ResourceName;
    // the name the auto-save is made under
    static const char* const AutoSaveName;
    // the resource's title label, and the locale key of the note it shows when no save can be
    // made in this opening
    static const char* const TitleName;
    static const char* const SaveAgainKey;

private:
    // the question opened (its kind set by the caller) unless one is open
    void AskConfirmation(int kind);
    // the title tells the player how to save again (logged as well)
    void ShowSaveAgainNote();
    // the base name of a save named after the place (empty: where the player is), the
    // thumbnail copied under it; a save is then requested. False (logged) when the place makes
    // no file name
    bool PrepareSave(const zString& name);
    // the prepared save written and listed at the list position, shown in the slot (0 to 3,
    // -1 for none); false (nothing listed) when it could not be written
    bool CreateSaveGameContent(int listPosition, int slot, const zString& name);
    // CreateSaveGameContent, and the temporary screenshot counts as used
    bool CreateSaveGame(int listPosition, int slot, const zString& name);
    // the overwrite's new save; its file name, empty when it could not be written
    zString WriteOverwrite(int listPosition, int slot);
    // the list position of a new save: under the auto-save when there is one
    int NewSavePosition() const;
    // the place text a save is named after: the name's (the auto-save's), else the level's
    zString LocationText(const zString& name) const;

    SaveSlotList slotList;
    Ptr<OkCancelWindow> okCancelWindow;
    bool overwriteMode;
    bool saveRequested;
    int frameCounter;
    bool savePending;
    bool closeRequested;
    zString baseName;
};

//------------------------------------------------------------------------------
inline SaveSlotList& VekIngameLoadSave::GetSlotList()
{
    return this->slotList;
}

inline bool VekIngameLoadSave::IsSavePending() const
{
    return this->savePending;
}

inline bool VekIngameLoadSave::IsCloseRequested() const
{
    return this->closeRequested;
}
}
FOUNDATION_REGISTER_CLASS(UI::VekIngameLoadSave);
