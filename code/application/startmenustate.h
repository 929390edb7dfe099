#pragma once
//------------------------------------------------------------------------------
//  Application::StartMenuState: the sample's main menu, the framework window
//  of its resource ("gui/mainmenu": New game, Continue, Options, Quit and the
//  music volume slider). It acts on what a player needs: "New game" switches
//  to the new-game state, "Quit" ends the program, and the slider sets the
//  music's volume through the start-up script's procedure. The other two
//  buttons have no state to go to yet and do nothing.
//------------------------------------------------------------------------------
#include "application/guistatehandler.h"

namespace Application
{
class StartMenuState : public GuiStateHandler
{
    FOUNDATION_DECLARE_CLASS(StartMenuState);

public:
    StartMenuState();

    // the menu's buttons and slider
    void OnEvent(UI::Event* event) override;

    // the state "New game" switches to
    void SetNewGameState(const zString& s);
    const zString& GetNewGameState() const;

    // the start-up script's procedure that takes the volume (0 to 1)
    static const char* const VolumeProcedure;

private:
    zString newGameState;
};

//------------------------------------------------------------------------------
inline void StartMenuState::SetNewGameState(const zString& s)
{
    this->newGameState = s;
}

inline const zString& StartMenuState::GetNewGameState() const
{
    return this->newGameState;
}
}
FOUNDATION_REGISTER_CLASS(Application::StartMenuState);
