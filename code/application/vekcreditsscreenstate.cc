/*
 * Answers the credits window's "Ok" event: OnEvent plays the button's sound, then requests the OK
 * state that the base class holds.
 */
#include "application/vekcreditsscreenstate.h"

#include "application/app.h"
#include "kernel/zassert.h"
#include "ui/event.h"
#include "ui/vekwindow.h"

FOUNDATION_IMPLEMENT_CLASS(Application::VekCreditsScreenState, "Application::VekCreditsScreenState",
                           Application::VekOkCancelState);

namespace Application
{
//------------------------------------------------------------------------------
VekCreditsScreenState::VekCreditsScreenState() = default;

//------------------------------------------------------------------------------
void VekCreditsScreenState::OnEvent(UI::Event* event)
{
    z_assert2(event, "guiEvent");
    // Nothing is passed on to the base class, so an event with another name ends here without
    // effect.
    if (event->GetEventName() == "Ok")
    {
        UI::VekWindow::PlayInterfaceSound("OK Button");
        App::Instance()->RequestState(this->GetOkState());
    }
}
}
