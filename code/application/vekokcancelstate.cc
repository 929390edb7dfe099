/*
 * Gives a menu screen its two exits by different routes: the "Ok" and "Cancel" events request a
 * state from the application, while Escape makes OnFrame return the cancel state's name as the
 * result of the frame. The setters supply both names, which are empty until then.
 */
#include "application/vekokcancelstate.h"

#include "application/app.h"
#include "input2/inputserver.h"
#include "input2/key.h"
#include "input2/keyboard.h"
#include "kernel/zassert.h"
#include "ui/event.h"
#include "ui/menu/questionwindow.h"
#include "ui/vekwindow.h"

FOUNDATION_IMPLEMENT_CLASS(Application::VekOkCancelState, "Application::VekOkCancelState",
                           Application::GuiStateHandler);

namespace Application
{
//------------------------------------------------------------------------------
VekOkCancelState::VekOkCancelState() = default;

//------------------------------------------------------------------------------
bool VekOkCancelState::EscapePressed()
{
    // A missing input server or keyboard counts as the key not being pressed, so callers need no
    // check of their own.
    if (!Input2::InputServer::HasInstance())
    {
        return false;
    }
    const Input2::Keyboard* keyboard = Input2::InputServer::Instance()->GetKeyboard();
    return keyboard && keyboard->KeyDown(Input2::Escape);
}

//------------------------------------------------------------------------------
zString VekOkCancelState::OnFrame()
{
    // The base frame runs in any case; its answer is replaced only when Escape was pressed and no
    // question took the key.
    const zString next = GuiStateHandler::OnFrame();
    if (EscapePressed())
    {
        // an open question takes the key as its own Cancel: the screen under it stays
        if (UI::QuestionWindow::CancelAsking())
        {
            return next;
        }
        UI::VekWindow::PlayInterfaceSound("Back Button");
        return this->cancelState;
    }
    return next;
}

//------------------------------------------------------------------------------
void VekOkCancelState::OnEvent(UI::Event* event)
{
    z_assert2(event, "guiEvent");
    // Other names are ignored, and unlike Escape these two events play no sound here.
    const zString& name = event->GetEventName();
    if (name == "Ok")
    {
        App::Instance()->RequestState(this->okState);
    }
    else if (name == "Cancel")
    {
        App::Instance()->RequestState(this->cancelState);
    }
}
}
