#pragma once
//------------------------------------------------------------------------------
//  UI::SaveSlotList: the saved games as the player sees them, four at a
//  time, in the slots of "gui/loadgame". The main menu's load/save screen
//  (Application::VekLoadSaveScreenState) and the in-game load/save window
//  (UI::VekIngameLoadSave) each own one; everything about listing, naming,
//  ordering, showing, paging, selecting, loading and deleting saves is here
//  once.
//
//  Files: a save is "<base name>.bh" in the save folder (the profile's
//  "save"), its thumbnail "<base name>.dds" in the thumbnail folder
//  ("save/screenshot"). A base name is a place text (GetPlaceText: the level
//  the save is made in, as the locale table names it) followed by the moment
//  of saving, with ":", "." and " " made "_" and the umlauts ä, ü, ö made
//  "ae", "ue", "oe": "Gasthaus" on 7 May 2008 at 14:05:09 in German is
//  "Gasthaus07_Mai_200814_05_09" (other languages: "...2008May_07_14_05_09").
//  A base name that is still no plain file name (a path separator, a control
//  character) is refused, as a typed save name is.
//
//  The list: saves and thumbnails are paired by base name (a save without a
//  thumbnail, or with one that is no whole DDS picture, shows the empty
//  picture); the auto-saves come first, then the
//  saves newest first, then those whose name carries no date. A save whose
//  name holds no date, or whose file's header is not a whole game
//  database's (none at all, or one cut short as a full disk leaves it), is
//  listed as damaged: it can be deleted, never loaded, and "Load" tells the
//  player that it cannot be read. Only the header is read while listing: a
//  save damaged further inside is found when it is loaded.
//
//  The slots: the canvas's direct children "SaveGame".."SaveGame4" (the
//  pictures), "TextLabel".."TextLabel4" (the captions) and "CheckButton"..
//  "CheckButton3" (the check buttons that select, posting "Select"). An
//  empty slot shows "textures:gui/screenshot_empty.dds" and no caption; its
//  button still takes clicks: choosing an empty row chooses no save, which
//  is choosing a new one (the in-game window's "Save" then asks nothing).
//  The captions stay readable while the owner asks a question over the
//  list: the question's panel covers only the rows it lies on.
//
//  What the owner supplies: the clock and the locale texts (by default the
//  local time and the locale server; the language is German when
//  "reserved20" reads "GERMAN"), the folders (by default the user profile's),
//  what loading and deleting a save do (by default the save-game manager's
//  LoadGame and DeleteSaveGame), and for an overwrite the writer of the new
//  save (none by default: the main menu cannot save).
//
//  Lives as long as its owner; the elements are held from FindSlotElements
//  until Reset. Main thread only.
//------------------------------------------------------------------------------
#include <ctime>
#include <functional>

#include "foundation/ptr.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace UI
{
class CheckButton;
class Element;
class Label;
class TextLabel;

// one listed save
struct SaveSlotInfo
{
    CheckButton* checkButton = nullptr;  // the button of the slot showing the record, null while not
                                         // shown; owned by the window
    bool selected = false;
    zString screenshotPath;  // the thumbnail with its folder (the empty picture when there is none)
    zString dateText;        // the moment of saving in the name's underscore form; empty when it has none
    zString fileName;        // base name and ".bh", without folder
    bool damaged = false;    // no whole game database by its header, or no date in its name:
                             // listed, not loaded
};

class SaveSlotList
{
public:
    static const int NumSlots = 4;
    // the texture of a slot without a save
    static const char* const EmptyScreenshot;
    // the pending actions an OK carries out
    static const char* const DeleteAction;
    static const char* const SaveAction;

    // the local time now
    using Clock = std::function<std::tm()>;
    // the text the locale table holds for an id; false where it holds none
    using LocaleText = std::function<bool(const zString& id, zString& text)>;
    // deletes the save of the file name (base name and ".bh")
    using SaveFileAction = std::function<void(const zString& fileName)>;
    // hands the save of the file name to the game to load; false where the game refused it (and
    // told the player)
    using LoadAction = std::function<bool(const zString& fileName)>;
    // writes the new save of an overwrite, to be listed at the list position and shown in the
    // slot (0 to 3, -1 when the old record was not shown); returns its file name, empty when
    // nothing was written (the old save then stays)
    using OverwriteWriter = std::function<zString(int listPosition, int slot)>;

    SaveSlotList();
    ~SaveSlotList();

    //--- what the owner supplies -------------------------------------------------------------
    void SetClock(const Clock& clock);
    void SetLocaleText(const LocaleText& localeText);
    // empty folders stand for the user profile's
    void SetFolders(const zString& saveFolder, const zString& thumbnailFolder);
    void SetLoadAction(const LoadAction& load);
    void SetDeleteAction(const SaveFileAction& remove);
    void SetOverwriteWriter(const OverwriteWriter& writer);

    //--- names and dates -----------------------------------------------------------------------
    // the locale text of the id; for an id the table lacks, the locale server's placeholder
    // (the id itself without a locale server)
    zString GetLocaleText(const zString& id) const;
    // the place a save made now is named after, as the player reads it: the locale text of the
    // name when one is given (the auto-save's "AutoSave"; the name itself where the table has
    // none), else of the level the game is in, else of "level_start" (logged). Never an id the
    // table lacks: its placeholder would become the save's caption, quotes and all
    zString GetPlaceText(const zString& name, const zString& level) const;
    // "reserved20" reads "GERMAN"
    bool IsGerman() const;
    // the moment of saving: German "07.Mai 200814:05:09", otherwise "2008May 07 14:05:09"
    zString GetDateString() const;
    // the base name of a save of the place text at the date text; empty (logged) when it would
    // be no plain file name
    zString MakeBaseName(const zString& locationText, const zString& dateText) const;
    // the Latin-1 ä, ü, ö made "ae", "ue", "oe"
    static zString ReplaceUmlauts(const zString& s);
    // two lines: the place and "dd.Mmm yyyy hh:mm:ss" ("dd Mmm yyyy hh:mm:ss" for a name in
    // the non-German form); a name without a date shows its place over "?"
    zString BuildCaption(const zString& fileName) const;
    // the date texts (either underscore form) oldest first; texts without a date first of all
    static zArray<zString> SortDates(const zArray<zString>& dateTexts);
    // the name without ".bh" and its date
    static zString LocationPart(const zString& fileName);
    // the date at the end of the name in either underscore form; empty when it has none
    static zString DatePart(const zString& fileName);
    // the file is an auto-save: its place is the locale text of "AutoSave" (as a base name
    // makes it) or "AutoSave" itself
    bool IsAutoSaveName(const zString& fileName) const;
    // the file is a whole flat DDS picture the texture loader reads; logged when not
    static bool IsReadableThumbnail(const zString& path);
    // the newest auto-save of the save folder, empty when there is none
    zString FindAutoSaveFile() const;
    zString GetSaveFolder() const;
    zString GetThumbnailFolder() const;

    //--- the list ------------------------------------------------------------------------------
    // appends the saves of the save folder, each with its thumbnail
    void ListSaveGames();
    // auto-saves first, then newest first, then the undated
    void SortSaveGames();
    // finds the twelve slot elements below the canvas (fatal without one), then UpdateScreen
    void FindSlotElements(Element* canvas);
    // every slot emptied, then the first four records shown; scroll position 0
    void UpdateScreen();
    // one record further down or up, when the list is longer than the slots
    void ScrollDown();
    void ScrollUp();
    // the check button's record selected, or nothing when it was the selected one; the button
    // of an empty row looks pressed with no record selected (released again by a second
    // click); a button that is none of the four is ignored
    void SelectSlot(Element* button);
    // nothing selected, the check buttons released (an empty row's too)
    void ClearSelection();
    // no record remembers a check button
    void ClearSlotButtons();
    // the selected save handed to the load action; false when nothing is selected, when the
    // save is listed as damaged (the player is told it cannot be read) or when the load action
    // refused it
    bool LoadSelectedGame();
    // a save is selected and listed as damaged: nothing to ask before a load that cannot be
    bool IsSelectedDamaged() const;
    // the pending action on the selected record after an OK: "Delete" deletes it, "Save"
    // overwrites it through the writer; the selection is cleared either way
    void OnConfirmed();
    // the record inserted at the position (clamped to the list)
    void InsertRecord(int listPosition, const SaveSlotInfo& record);
    // when the game's question window is open over the slots (a message that a save cannot be
    // read), the list waits for its answer, as for a question of the owner's
    void WaitForAnswer();
    // the screen closed: elements, records and flags forgotten
    void Reset();

    //--- state ---------------------------------------------------------------------------------
    int GetNumRecords() const;
    const SaveSlotInfo& GetRecord(int i) const;
    int GetScrollPosition() const;
    bool IsSlotSelected() const;
    CheckButton* GetSelectedButton() const;
    // the list position of the selected record, -1 for none
    int GetSelectedIndex() const;
    // the slot (0 to 3) showing the list position, -1 when it is not shown
    int SlotOfRecord(int listPosition) const;
    Label* GetPicture(int slot) const;
    TextLabel* GetCaption(int slot) const;
    CheckButton* GetCheckButton(int slot) const;
    bool HasSlotElements() const;
    // "Delete" or "Save"; anything else is a fatal error
    void SetPendingAction(const zString& action);
    const zString& GetPendingAction() const;
    void SetSavedWhileOpen(bool b);
    bool GetSavedWhileOpen() const;
    void SetWaiting(bool b);
    bool IsWaiting() const;

private:
    // shows the records from the list position on in the four slots, keeping their visibility
    void FillSlots(int from);
    // the slot shows the record
    void ShowRecord(int slot, SaveSlotInfo& record);
    // the record of a save file of the folder, its thumbnail found by name
    SaveSlotInfo MakeRecord(const zString& fileName, const zArray<zString>& thumbnails) const;
    // the locale text of the id into text; false where the table has none
    bool FindLocaleText(const zString& id, zString& text) const;

    Clock clock;
    LocaleText localeText;
    zString saveFolder;
    zString thumbnailFolder;
    LoadAction loadAction;
    SaveFileAction deleteAction;
    OverwriteWriter overwriteWriter;

    zArray<SaveSlotInfo> slots;
    Ptr<Label> pictures[NumSlots];
    Ptr<TextLabel> captions[NumSlots];
    Ptr<CheckButton> checkButtons[NumSlots];
    int scrollCounter;
    bool slotSelected;
    Ptr<CheckButton> selectedButton;
    bool savedWhileOpen;
    bool waiting;
    int chosenEmptySlot;   // the empty row whose button looks pressed, -1 for none
    zString pendingAction;
};

//------------------------------------------------------------------------------
inline int SaveSlotList::GetNumRecords() const
{
    return this->slots.Size();
}

inline const SaveSlotInfo& SaveSlotList::GetRecord(int i) const
{
    return this->slots[i];
}

inline int SaveSlotList::GetScrollPosition() const
{
    return this->scrollCounter;
}

inline bool SaveSlotList::IsSlotSelected() const
{
    return this->slotSelected;
}

inline CheckButton* SaveSlotList::GetSelectedButton() const
{
    return this->selectedButton.get_unsafe();
}

inline const zString& SaveSlotList::GetPendingAction() const
{
    return this->pendingAction;
}

inline void SaveSlotList::SetSavedWhileOpen(bool b)
{
    this->savedWhileOpen = b;
}

inline bool SaveSlotList::GetSavedWhileOpen() const
{
    return this->savedWhileOpen;
}

inline void SaveSlotList::SetWaiting(bool b)
{
    this->waiting = b;
}

inline bool SaveSlotList::IsWaiting() const
{
    return this->waiting;
}
}
