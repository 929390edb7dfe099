#pragma once
//------------------------------------------------------------------------------
//  Managers::DialogManager: the owner of every dialog of the game; runs at
//  most one at a time.
//
//  Activation registers the four dialog tables with the script-template
//  manager; loading reads the take statuses ("_Story_DialogTakeStatus")
//  and the descriptions ("_Story_Dialogs") and builds every dialog. A start
//  by speaker selects the first unlocked dialog of the ordinary kind
//  (ascending dialog id) and plays its first allowed take; the player's
//  answers move it on until an answer has no allowed follow-up. Every take
//  played (shown as current or chosen) gets its status set. Saving writes
//  "TakeStatus" and "DialogLocked" back into the rows of their keys; every
//  other column keeps its value.
//
//  Rules:
//  - Shipped data keeps its fatal texts: unknown dialog or take ids in the
//    state and lock operations stop the program.
//  - A save is outside input: a status or dialog table that cannot be read,
//    or lacks a column, is logged and refused (nothing loads); a row with an
//    empty id is logged and skipped; a take without status row gets one,
//    false, logged, and is written with its ids at the next save.
//  - A take's actions may end or replace the running dialog: after every
//    call into actions the manager checks that its dialog still runs.
//  - Loading again starts from empty tables.
//
//  The game derives its own manager, which assigns the dialog window. A
//  singleton and a message port. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/manager.h"
#include "story/dialog.h"
#include "story/dialogdesc.h"
#include "ui/dialogui.h"
#include "util/zarray.h"
#include "util/zdictionary.h"
#include "util/zguid.h"
#include "util/zstring.h"

namespace Managers
{
class DialogManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(DialogManager);

public:
    // the tables of saved state
    static const char* const DialogsTable;           // "_Story_Dialogs"
    static const char* const TakeStatusTable;        // "_Story_DialogTakeStatus"

    // one row of "_Story_DialogTakeStatus"
    struct TakeStatus
    {
        zGuid takeGuid;
        bool status = false;
        // whether the row exists; an entry made for a take without row is written whole
        bool stored = true;
    };

    // fatal when one exists already
    DialogManager();
    ~DialogManager() override;
    // fatal when none exists
    static DialogManager* Instance();
    static bool HasInstance();

    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;
    // the base's, then the four dialog tables registered
    void OnActivate() override;
    // ends the dialog and releases the window
    void OnDeactivate() override;
    // take statuses, then the dialogs
    void OnLoad() override;
    // take statuses, then the locked flags; nothing after a refused load
    void OnSave() override;

    //--- virtual operations after the manager's ------------------------------------
    virtual Story::Dialog* CreateDialog();
    // the start request by speaker: starts the speaker's dialog when there is one; false
    // otherwise
    virtual bool StartSpeakerDialog(const zString& speaker);
    // closes the window and ends the active dialog
    virtual void EndDialog();
    virtual const zString& GetActiveDialogSpeaker() const;
    // every action's Execute in order
    virtual void ExecuteTakeActions(Story::DialogTake* take);
    // hooks for every take played; empty
    virtual void OnTakeStarted(Story::DialogTake* take);
    virtual void OnTakeStartedAs(Story::DialogTake* take, bool chosen);

    // the start request under its other name
    bool TryStartDialog(const zString& speaker);
    // the speaker must have a dialog; ends the running one first
    bool StartDialog(const zString& speaker);
    // moves on by the answer; false when the dialog ended
    bool ChooseResponse(int responseIndex);
    // an unlocked dialog of the kind for the speaker exists
    bool HasDialogs(const zString& speakerName, bool asConversation = false) const;
    bool IsDialogActive() const;
    bool IsDialogLoaded() const;
    Story::Dialog* GetActiveDialog() const;

    bool GetDialogLockedState(const zString& dialogId) const;
    void SetDialogLockedState(const zString& dialogId, bool locked);
    bool GetDialogState(const zString& dialogId, const zString& takeId) const;
    void SetDialogState(const zString& dialogId, const zString& takeId, bool status);
    bool HasTakeState(const zString& dialogId, const zString& takeId) const;

    UI::DialogUI* GetDialogUserInterface() const;
    void SetDialogUserInterface(UI::DialogUI* ui);

    // the descriptions by dialog id, and the dialogs by dialog guid
    const zDictionary<zString, Ptr<Story::DialogDesc>>& GetDialogDescs() const;
    const zDictionary<zGuid, Ptr<Story::Dialog>>& GetDialogs() const;
    const zDictionary<zString, zDictionary<zString, TakeStatus>>& GetTakeStatusTable() const;

    // the active dialog's members, for the window
    const zArray<zString>& GetTakeTexts() const;
    const zArray<zString>& GetResponseTexts() const;
    const zArray<zString>& GetResponseShortTexts() const;
    const zString& GetTakeSound() const;
    const zArray<zString>& GetResponseSounds() const;
    const zString& GetTakeSpeaker() const;
    const zArray<zString>& GetResponseSpeakers() const;
    const zArray<bool>& GetResponseStates() const;

    // the status rows; false, logged, when the save is refused
    bool LoadDialogTakeStates();
    // the descriptions and the dialogs; false, logged, when the save is refused
    bool LoadDialogs();
    // false, logged, when the table cannot be written
    bool SaveDialogTakeStates();
    bool SaveDialogs();

private:
    // the built dialog of the first unlocked description of the kind for the name, or null
    Story::Dialog* FindDialog(const zString& speakerOrGroupName) const;
    // makes the speaker's dialog the active one when it is loaded and valid
    bool SelectDialog(const zString& speakerOrGroupName);
    // starts the active dialog on its first allowed take; false when it has none
    bool BeginDialog();
    // plays the current take: status, hooks, actions, window; false when the actions ended it
    bool PlayTake(Story::Dialog* dialog, Story::DialogTake* take, bool chosen);
    // a status entry for every take that has none, logged
    void AddMissingTakeStates();
    // the state entry, fatal for unknown ids with the caller's name
    TakeStatus& FindTakeStatus(const char* caller, const zString& dialogId, const zString& takeId) const;

    static DialogManager* Singleton;

    Ptr<Story::Dialog> activeDialog;
    zDictionary<zString, Ptr<Story::DialogDesc>> dialogDescs;
    mutable zDictionary<zString, zDictionary<zString, TakeStatus>> takeStatusTable;
    Ptr<UI::DialogUI> dialogUserInterface;
    bool dialogTablesLoaded;
    zDictionary<zGuid, Ptr<Story::Dialog>> dialogs;
    // the last load succeeded: only then has saving something to write
    bool stateLoaded;
};

//------------------------------------------------------------------------------
inline Story::Dialog* DialogManager::GetActiveDialog() const
{
    return this->activeDialog.get_unsafe();
}

inline UI::DialogUI* DialogManager::GetDialogUserInterface() const
{
    return this->dialogUserInterface.get_unsafe();
}

inline const zDictionary<zString, Ptr<Story::DialogDesc>>& DialogManager::GetDialogDescs() const
{
    return this->dialogDescs;
}

inline const zDictionary<zGuid, Ptr<Story::Dialog>>& DialogManager::GetDialogs() const
{
    return this->dialogs;
}

inline const zDictionary<zString, zDictionary<zString, DialogManager::TakeStatus>>&
DialogManager::GetTakeStatusTable() const
{
    return this->takeStatusTable;
}
}
