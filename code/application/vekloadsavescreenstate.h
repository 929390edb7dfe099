#pragma once
//------------------------------------------------------------------------------
//  Application::VekLoadSaveScreenState: the main menu's screen of saved
//  games ("LoadSaveScreen", resource "gui/loadgame", OK and cancel lead to
//  "MainScreen"). The player pages through the saves four at a time
//  (UI::SaveSlotList), loads the selected one at once, or deletes it after
//  the question "delete_save_game"; this screen cannot save, and hides the
//  resource's "SaveButton" it shares with the in-game window. Its events,
//  each with its interface sound first:
//
//  | event        | sound                | then                                  |
//  | "SaveGame"   | "Allgemeiner Button" | nothing                               |
//  | "LoadGame"   | "Allgemeiner Button" | the selected save loads; when it was  |
//  |              |                      | handed over, "GameOver" cleared; the  |
//  |              |                      | temporary screenshot deleted unless a |
//  |              |                      | save was made here. One that cannot   |
//  |              |                      | be loaded is told of, the screen stays|
//  | "Cancel"     | "Back Button"        | "MainScreen" unless the question is   |
//  |              |                      | open; the screenshot as for loading   |
//  | "Select"     | "Allgemeiner Button" | the sender's slot selected or cleared |
//  | "ScrollUp",  | "Allgemeiner Button" | one record up or down, unless the     |
//  | "ScrollDown" |                      | question is open                      |
//  | "Delete"     | "Allgemeiner Button" | with a selection: the question asked  |
//
//  A load the game refused after this screen handed it over brings the
//  player back here, and the screen tells them on entering.
//
//  The rows stay readable around the question. OK deletes the save and its thumbnail (OnConfirmed, through the OK/cancel
//  window while the in-game menu is closed). The in-game load/save window
//  may set the pending action ("Delete" or "Save") through SetPendingAction,
//  which SetNewState names as well.
//
//  Made by the application's state table and kept for the run; the list
//  lives from entering to leaving. Main thread only.
//------------------------------------------------------------------------------
#include "application/vekokcancelstate.h"
#include "ui/ingame_menu/saveslotlist.h"

namespace UI
{
class OkCancelWindow;
}

namespace Application
{
class VekLoadSaveScreenState : public VekOkCancelState
{
    FOUNDATION_DECLARE_CLASS(VekLoadSaveScreenState);

public:
    VekLoadSaveScreenState();
    ~VekLoadSaveScreenState() override;

    // the window, the question window, then the saves listed, ordered and shown
    void OnStateEnter(const zString& prevState) override;
    // the list forgotten, then the window closed
    void OnStateLeave(const zString& nextState) override;
    // the list's wait ends once the question has closed; then the menu frame (Escape: cancel)
    zString OnFrame() override;
    // the table above; fatal for null ("guiEvent")
    void OnEvent(UI::Event* event) override;

    //--- virtual operations after the menu state's -------------------------------------------
    // a new save of the running game at the list position, named after the level the game was
    // left in; the slots refilled in any case. Its file name, empty when none was written
    virtual zString SaveIntoSlot(int listPosition);

    // OK on the question: the pending action on the selected save
    void OnConfirmed();
    // "Delete" or "Save"; anything else is fatal
    void SetPendingAction(const zString& action);
    void SetNewState(const zString& newState);
    const zString& GetPendingAction() const;

    // OK on "delete_save_game" while the in-game menu is closed goes to the application's
    // "LoadSaveScreen": true when there was one to take it
    static bool ConfirmDeleteQuestion();

    UI::SaveSlotList& GetSlotList();

private:
    // the delete question asked
    void AskDelete();
    // the temporary screenshot goes, unless a save was made here (which took it)
    void DeleteTemporaryScreenshot();

    Ptr<UI::OkCancelWindow> okCancelWindow;
    UI::SaveSlotList slotList;
};

//------------------------------------------------------------------------------
inline const zString& VekLoadSaveScreenState::GetPendingAction() const
{
    return this->slotList.GetPendingAction();
}

inline UI::SaveSlotList& VekLoadSaveScreenState::GetSlotList()
{
    return this->slotList;
}
}
FOUNDATION_REGISTER_CLASS(Application::VekLoadSaveScreenState);
