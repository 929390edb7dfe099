#pragma once
//------------------------------------------------------------------------------
//  Application::VekMainScreenState: the main menu ("gui/brinholt_menue").
//
//  Entering it shows the menu over an empty world, plays the title music
//  and the standard cursor, and enables "Continue" (the button
//  "continuegame") only when the profile holds a game ("world.db4") that
//  did not end (neither the application's nor the profile's game-over flag).
//  A game that cannot be read stays offered, as the player knows it is
//  there: the click tells them why it does not continue. Coming back from a
//  game state that refused to continue the game, the menu tells them too.
//  The buttons' events, each with its interface sound first:
//
//  | event          | sound                | effect                              |
//  | "NewGame"      | "Start Game FX"      | profile's "GameOver" cleared, new   |
//  |                |                      | game at the profile's start level;  |
//  |                | ("Allgemeiner        | with a game to continue the question|
//  |                | Button" when asking) | "start_new_game" first (its OK      |
//  |                |                      | starts it, Cancel or Escape keeps   |
//  |                |                      | the menu and the game)              |
//  | "ContinueGame" | "Allgemeiner Button" | the continue state, ContinueGame; a |
//  |                |                      | game that cannot be read is told of |
//  |                |                      | ("game_unreadable"), the menu stays |
//  | "LoadGame"     | "Allgemeiner Button" | the load state                      |
//  | "SaveGame"     | "Allgemeiner Button" | the save state (none: nothing)      |
//  | "Options"      | "Allgemeiner Button" | the options state                   |
//  | "Credits"      | "Allgemeiner Button" | "CreditsScreen"                     |
//  | "Quit"         | "End Game FX"        | the quit question                   |
//
//  Escape answers a question standing over the menu (the quit question, the
//  options' restart question, the new game's question) as its Cancel, and leaving the menu closes
//  such a question with it; without a question the key does nothing here.
//  A request for a state the table does not have is logged and ignored, so
//  a button whose screen the table lacks keeps the player in the menu.
//  Main thread only.
//------------------------------------------------------------------------------
#include "application/guistatehandler.h"
#include "ui/element.h"

namespace Application
{
class VekMainScreenState : public GuiStateHandler
{
    FOUNDATION_DECLARE_CLASS(VekMainScreenState);

public:
    VekMainScreenState();

    // the menu, "Continue" as the profile allows, title music, standard cursor
    void OnStateEnter(const zString& prevState) override;
    // the questions asked over the menu go with it
    void OnStateLeave(const zString& nextState) override;
    // the menu frame; Escape pressed in it answers an open question as Cancel
    zString OnFrame() override;
    // the buttons; fatal for null
    void OnEvent(UI::Event* event) override;

    void SetNewGameState(const zString& s);
    void SetContinueState(const zString& s);
    void SetLoadState(const zString& s);
    void SetSaveState(const zString& s);
    void SetOptionsState(const zString& s);
    void SetCreditsState(const zString& s);
    const zString& GetContinueState() const;

    // the "continuegame" button of the open menu; null while the menu is not current
    UI::Element* GetContinueButton() const;
    // a game the player can continue: the profile's "world.db4", not over
    static bool CanContinue();

private:
    // requests the state when the application has it; logged and ignored otherwise
    static void RequestIfThere(const zString& state);

    zString newGameState;
    zString continueState;
    zString loadState;
    zString saveState;
    zString optionsState;
    zString creditsState;
    Ptr<UI::Element> continueButton;
};

//------------------------------------------------------------------------------
inline void VekMainScreenState::SetNewGameState(const zString& s)
{
    this->newGameState = s;
}

inline void VekMainScreenState::SetContinueState(const zString& s)
{
    this->continueState = s;
}

inline void VekMainScreenState::SetLoadState(const zString& s)
{
    this->loadState = s;
}

inline void VekMainScreenState::SetSaveState(const zString& s)
{
    this->saveState = s;
}

inline void VekMainScreenState::SetOptionsState(const zString& s)
{
    this->optionsState = s;
}

inline void VekMainScreenState::SetCreditsState(const zString& s)
{
    this->creditsState = s;
}

inline const zString& VekMainScreenState::GetContinueState() const
{
    return this->continueState;
}

inline UI::Element* VekMainScreenState::GetContinueButton() const
{
    return this->continueButton.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(Application::VekMainScreenState);
