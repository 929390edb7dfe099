#pragma once
//------------------------------------------------------------------------------
//  Application::GuiStateHandler: a menu-style state. While it is current it
//  shows one window of the framework UI (its resource name, such as
//  "gui/options") and gets the window's UI events through OnEvent; its frame
//  is the short menu frame (time, music, video, script, audio, effects, UI,
//  input, one rendered frame). It returns "Exit" once the window has been
//  closed or a script asked to quit.
//
//  The window and the event handler exist exactly between enter and leave.
//------------------------------------------------------------------------------
#include "application/statehandler.h"
#include "foundation/ptr.h"

namespace UI
{
class Event;
class Window;
}

namespace Application
{
class GuiEventHandler;

class GuiStateHandler : public StateHandler
{
    FOUNDATION_DECLARE_CLASS(GuiStateHandler);

public:
    GuiStateHandler();
    // fatal while the state's event handler still exists
    ~GuiStateHandler() override;

    // restarts the time, builds the empty world, opens the window
    void OnStateEnter(const zString& prevState) override;
    // closes the window, cleans the world up
    void OnStateLeave(const zString& nextState) override;
    // the menu frame; the state's own name, or "Exit"
    zString OnFrame() override;

    //--- virtual operations after the state handler's --------------------------------------
    // one UI event of the state's window; empty
    virtual void OnEvent(UI::Event* event);

    void SetResourceName(const zString& name);
    const zString& GetResourceName() const;
    // the state's window while the state is current, else null
    UI::Window* GetWindow() const;
    GuiEventHandler* GetEventHandler() const;

private:
    // closes and drops the window and the event handler, when there are any
    void CloseWindow();

    zString resourceName;
    Ptr<UI::Window> window;
    Ptr<GuiEventHandler> eventHandler;
};

//------------------------------------------------------------------------------
inline void GuiStateHandler::SetResourceName(const zString& name)
{
    this->resourceName = name;
}

inline const zString& GuiStateHandler::GetResourceName() const
{
    return this->resourceName;
}
}
