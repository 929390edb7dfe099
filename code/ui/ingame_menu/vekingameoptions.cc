/*
 * Runs the in-game options window as a single instance, from its opening over the menu to the
 * return to it. Open hands the canvas to the volume controls, which then take the events this
 * window does not answer itself. "Ok" and "Cancel" only ask for the close; Close alone decides
 * whether the remembered volumes go back, by the flag that "Ok" set.
 */
#include "ui/ingame_menu/vekingameoptions.h"

#include "application/vekapp.h"
#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(UI::VekIngameOptions, "UI::VekIngameOptions", UI::Window);

namespace UI
{
VekIngameOptions* VekIngameOptions::Singleton = 0;
const char* const VekIngameOptions::ResourceName = "gui/ingameoptions";

//------------------------------------------------------------------------------
VekIngameOptions::VekIngameOptions() :
    applied(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
    this->SetResourceName(ResourceName);
}

VekIngameOptions::~VekIngameOptions()
{
    // the window base closes an open window; the menu is not shown for a window going away
    z_assert(0 != Singleton);
    Singleton = 0;
}

VekIngameOptions* VekIngameOptions::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool VekIngameOptions::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void VekIngameOptions::Open()
{
    // The base opens first, because the controls are looked up below the canvas it provides.
    VekWindow::Open();
    this->applied = false;
    this->volumes.Open(this->GetCanvas());
}

//------------------------------------------------------------------------------
//  Every way out (Cancel, a close by the game) leaves the volumes as they
//  were unless "Ok" applied them.
//------------------------------------------------------------------------------
void VekIngameOptions::Close()
{
    z_assert(Window::IsOpen());
    if (!this->applied)
    {
        this->volumes.RestoreVolumes();
    }
    this->volumes.Clear();
    VekWindow::Close();
    VekVolumeControls::StopExamples();
    if (this->menuWindow.isvalid())
    {
        this->menuWindow->Show();
    }
}

//------------------------------------------------------------------------------
void VekIngameOptions::OnEvent(Event* e)
{
    z_assert2(e, "guiEvent");
    const zString& name = e->GetEventName();
    if (name == "Ok")
    {
        PlayInterfaceSound("OK Button");
        this->volumes.Apply();
        // Set before Dismiss, so that Close finds the flag whenever it comes and leaves the new
        // volumes alone.
        this->applied = true;
        this->Dismiss(false);
        // Comes after Apply, so that what is written holds the confirmed values.
        Application::VekApp::Instance()->WriteSettings();
    }
    else if (name == "Cancel")
    {
        PlayInterfaceSound("Back Button");
        this->Dismiss(false);
    }
    else
    {
        if (name == "Hotspots")
        {
            PlayInterfaceSound("Allgemeiner Button");
        }
        this->volumes.HandleEvent(e);
    }
}
}
