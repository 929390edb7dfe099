#pragma once
//------------------------------------------------------------------------------
//  Application::GuiEventHandler: the bridge from a GUI state's window to the
//  state. Every UI event of the window goes to the state's OnEvent.
//
//  It points at its state uncounted (the state holds it); the state clears the
//  pointer when it leaves, so an event that still arrives is caught by the
//  assertion instead of reaching a state that is no longer current.
//------------------------------------------------------------------------------
#include "ui/eventhandler.h"

namespace Application
{
class GuiStateHandler;

class GuiEventHandler : public UI::EventHandler
{
    FOUNDATION_DECLARE_CLASS(GuiEventHandler);

public:
    GuiEventHandler();

    // hands the event to the state's OnEvent; fatal without a state
    void HandleEvent(UI::Event* event) override;

    void SetGuiStateHandler(GuiStateHandler* h);
    GuiStateHandler* GetGuiStateHandler() const;

private:
    GuiStateHandler* guiStateHandler;  // not counted: the state owns this handler
};

//------------------------------------------------------------------------------
inline void GuiEventHandler::SetGuiStateHandler(GuiStateHandler* h)
{
    this->guiStateHandler = h;
}

inline GuiStateHandler* GuiEventHandler::GetGuiStateHandler() const
{
    return this->guiStateHandler;
}
}
