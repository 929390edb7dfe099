/*
 * Hands input events to the UI server and makes this handler's capture cover the mouse and the
 * keyboard of the input server at once.
 */
#include "ui/guiinputhandler.h"

#include "input2/inputserver.h"
#include "ui/server.h"

FOUNDATION_IMPLEMENT_CLASS(UI::GuiInputHandler, "UI::GuiInputHandler", Input2::InputHandler);

namespace UI
{
//------------------------------------------------------------------------------
GuiInputHandler::GuiInputHandler()
{
}

//------------------------------------------------------------------------------
GuiInputHandler::~GuiInputHandler()
{
    // The input server must have let go of the handler before it is destroyed.
    z_assert(!this->IsAttached());
}

//------------------------------------------------------------------------------
void GuiInputHandler::BeginCapture()
{
    Input2::InputHandler::BeginCapture();
    Input2::InputServer::Instance()->ObtainMouseCapture(this);
    Input2::InputServer::Instance()->ObtainKeyboardCapture(this);
}

//------------------------------------------------------------------------------
void GuiInputHandler::EndCapture()
{
    Input2::InputServer* input = Input2::InputServer::Instance();
    // Each capture is checked on its own, since one may be held by another handler while this one
    // still has the other. The base call comes last, the reverse of BeginCapture.
    if (input->GetMouseCapture() == this)
    {
        input->ReleaseMouseCapture(this);
    }
    if (input->GetKeyboardCapture() == this)
    {
        input->ReleaseKeyboardCapture(this);
    }
    Input2::InputHandler::EndCapture();
}

//------------------------------------------------------------------------------
bool GuiInputHandler::OnEvent(const Input2::InputEvent& inputEvent)
{
    return Server::Instance()->HandleInput(inputEvent);
}
}
