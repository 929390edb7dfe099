#pragma once
//------------------------------------------------------------------------------
//  UI::OkCancelWindow: the game's question with an OK and a Cancel button
//  ("gui/deletescreen": the buttons "Ok" and "Cancel", the text label
//  "TextLabel"). A kind chooses the question (the locale text of its key)
//  and what OK does:
//
//  | kind | key                  | OK                                        |
//  | 0    | "start_new_game"     | StartNewGame                              |
//  | 1    | "delete_save_game"   | the load/save screen or window confirms   |
//  |      |                      | (the main menu's while the in-game menu   |
//  |      |                      | is closed)                                |
//  | 2    | "override_save_game" | the in-game load/save window confirms     |
//  | 3    | "load_the_game"      | the in-game load/save window loads        |
//  | 4    | "restart_game"       | the state "Exit" (the program ends)       |
//  | 5    | "low_memory_status"  | "Back Button" is played as well           |
//  | 6    | "save_unreadable"    | "Back Button" is played as well           |
//  | 7    | "game_unreadable"    | "Back Button" is played as well           |
//  | 8    | "game_not_kept_disk_full"        | "Back Button" is played as well |
//  | 9    | "game_not_kept_unwritable"       | "Back Button" is played as well |
//  | 10   | "settings_not_kept_disk_full"    | "Back Button" is played as well |
//  | 11   | "settings_not_kept_unwritable"   | "Back Button" is played as well |
//
//  Kinds 6 to 11 are messages, not questions: each shows its OK alone, in the
//  middle where the two buttons stood; Escape still answers it.
//  OK on the kinds 1 to 3 asked in the game goes to the in-game menu's
//  load/save window; without a screen to act on it, it is the sound and the
//  close alone, logged. Cancel on kind 4 puts the previous graphics setting
//  back first. Escape answers an open question as Cancel (see
//  UI::QuestionWindow), and a window that asked closes its question with
//  itself.
//
//  One instance, made by the application; a question while another is
//  still closing replaces it. Main thread only.
//------------------------------------------------------------------------------
#include "ui/button.h"
#include "ui/menu/questionwindow.h"
#include "ui/textlabel.h"

namespace UI
{
class OkCancelWindow : public QuestionWindow
{
    FOUNDATION_DECLARE_CLASS(OkCancelWindow);

public:
    enum Kind
    {
        StartNewGameKind = 0,
        DeleteSaveGameKind = 1,
        OverrideSaveGameKind = 2,
        LoadTheGameKind = 3,
        RestartGameKind = 4,
        LowMemoryStatusKind = 5,
        SaveUnreadableKind = 6,
        GameUnreadableKind = 7,
        GameNotKeptDiskFullKind = 8,
        GameNotKeptUnwritableKind = 9,
        SettingsNotKeptDiskFullKind = 10,
        SettingsNotKeptUnwritableKind = 11,
        NumKinds
    };

    // "0 == Singleton"
    OkCancelWindow();
    // closes an open window; "0 != Singleton"
    ~OkCancelWindow() override;
    static OkCancelWindow* Instance();
    static bool HasInstance();

    // the modal opening, then the elements show the question
    void Open() override;
    // "Ok" and "Cancel"; fatal for null
    void OnEvent(Event* e) override;
    // the answer Cancel, as its button gives it (Escape gives it too), the previous graphics
    // setting put back first for the restart question; false when no question is waiting
    bool Cancel() override;

    // the kinds 0 to 11 take their key's locale text; any other keeps the text; stored in all cases
    void SetKind(int kind);
    int GetKind() const;
    const zString& GetText() const;
    // when open: the OK button shown (alone, in the middle, for a message), the label showing
    // the text
    void UpdateElements();
    // the kind tells the player something and asks nothing: OK alone answers it
    static bool IsMessageKind(int kind);

    // the "Game" state starts a new game at the profile's start level; the game-over flags
    // are cleared
    static void StartNewGame();
    // the text key of a kind, or null
    static const char* KindKey(int kind);

private:
    // what OK does for the kind
    void Confirm();

    static OkCancelWindow* Singleton;

    Ptr<Button> okButton;
    Ptr<Button> cancelButton;
    Ptr<TextLabel> text;
    zString questionText;
    int kind;
};

//------------------------------------------------------------------------------
inline int OkCancelWindow::GetKind() const
{
    return this->kind;
}

inline const zString& OkCancelWindow::GetText() const
{
    return this->questionText;
}
}
