/*
 * Runs the one credits window: "Ok" reaches OnEvent, which dismisses the window, and Close then
 * shuts it and shows the window handed to SetMenuWindow beforehand.
 */
#include "ui/ingame_menu/vekingamecredits.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(UI::VekIngameCredits, "UI::VekIngameCredits", UI::Window);

namespace UI
{
VekIngameCredits* VekIngameCredits::Singleton = 0;
const char* const VekIngameCredits::ResourceName = "gui/credits";

//------------------------------------------------------------------------------
VekIngameCredits::VekIngameCredits()
{
    // A second window built while one lives stops here, before it could overwrite the pointer.
    z_assert(0 == Singleton);
    Singleton = this;
    this->SetResourceName(ResourceName);
}

VekIngameCredits::~VekIngameCredits()
{
    // the window base closes an open window; the menu is not shown for a window going away
    z_assert(0 != Singleton);
    Singleton = 0;
}

VekIngameCredits* VekIngameCredits::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

// Lets callers ask first, since Instance asserts when no window exists.
bool VekIngameCredits::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void VekIngameCredits::Close()
{
    z_assert(Window::IsOpen());
    VekWindow::Close();
    // Without a menu window, closing shows nothing further. The reference is kept, so a later
    // Close shows the same window again.
    if (this->menuWindow.isvalid())
    {
        this->menuWindow->Show();
    }
}

//------------------------------------------------------------------------------
void VekIngameCredits::OnEvent(Event* e)
{
    z_assert2(e, "guiEvent");
    if (e->GetEventName() == "Ok")
    {
        PlayInterfaceSound("CreditsOk");
        this->Dismiss(false);
    }
}
}
