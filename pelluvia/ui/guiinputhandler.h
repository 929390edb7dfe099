#pragma once
//------------------------------------------------------------------------------
//  UI::GuiInputHandler: connects the framework input server to the UI
//  server. The UI server creates one when it opens and attaches it with
//  priority 0, so the UI is offered every event before the game; each event
//  goes to UI::Server::HandleInput, whose answer decides whether the game
//  sees it. Its capture is the mouse and the keyboard together.
//------------------------------------------------------------------------------
#include "input2/inputhandler.h"

namespace UI
{
class GuiInputHandler : public Input2::InputHandler
{
    FOUNDATION_DECLARE_CLASS(GuiInputHandler);

public:
    GuiInputHandler();
    // fatal while still attached to the input server
    ~GuiInputHandler() override;

    // the base, then the mouse and the keyboard capture
    void BeginCapture() override;
    // gives back whichever of the two it holds (only those), then the base
    void EndCapture() override;
    // UI::Server::HandleInput: true lets the game see the event
    bool OnEvent(const Input2::InputEvent& inputEvent) override;
};
}
