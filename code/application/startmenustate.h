#pragma once
//------------------------------------------------------------------------------
//  Application::StartMenuState: the sample's main menu. Over the framework
//  window of its resource (the menu's backdrop) it shows the engine GUI menu
//  the start-up script builds ("GuiMainMenu": New game, Continue, Options,
//  Quit) and acts on the two buttons a player needs: "New game" switches to
//  the new-game state, "Quit" ends the program. The other two have no state
//  to go to yet and do nothing.
//
//  The engine menu exists exactly while the state is current, like the
//  framework window.
//------------------------------------------------------------------------------
#include "application/guistatehandler.h"
#include "gui/zguievent.h"
#include "kernel/zref.h"

class zGuiWidget;

namespace Application
{
class StartMenuState : public GuiStateHandler, public zGuiEventHandler
{
    FOUNDATION_DECLARE_CLASS(StartMenuState);

public:
    StartMenuState();
    ~StartMenuState() override;

    // the framework window, then the engine menu
    void OnStateEnter(const zString& prevState) override;
    // the engine menu goes, then the framework window
    void OnStateLeave(const zString& nextState) override;
    // the menu buttons' actions
    void HandleEvent(const zGuiEvent& event) override;

    // the state "New game" switches to
    void SetNewGameState(const zString& s);
    const zString& GetNewGameState() const;
    // the engine menu window while the state is current, else null
    zGuiWidget* GetMenu() const;

    // the start-up script's procedure that builds the menu and returns its path
    static const char* const MenuProcedure;

private:
    void CloseMenu();

    zString newGameState;
    zRef<zGuiWidget> menu;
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
