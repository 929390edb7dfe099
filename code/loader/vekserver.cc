/*
 * Puts the game's loading screen in the place of the framework's progress window and keeps a
 * singleton pointer of its own, set by the constructor and cleared by the destructor.
 */
#include "loader/vekserver.h"

#include "kernel/zassert.h"
#include "ui/loadingscreenwindow.h"

FOUNDATION_IMPLEMENT_CLASS(Loader::VekServer, "Loader::VekServer", Loader::Server);

namespace Loader
{
VekServer* VekServer::Singleton = 0;
const char* const VekServer::LoadingScreenResource = "gui/loadingscreen";

//------------------------------------------------------------------------------
VekServer::VekServer()
{
    z_assert(0 == Singleton);
    Singleton = this;
}

VekServer::~VekServer()
{
    z_assert(0 != Singleton);
    Singleton = 0;
}

VekServer* VekServer::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool VekServer::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
bool VekServer::Open()
{
    if (!Server::Open())
    {
        return false;
    }
    // Only after the base has opened: SetProgressResource asserts an open server and uses its
    // progress window.
    this->SetProgressResource(LoadingScreenResource);
    return true;
}

UI::ProgressBarWindow* VekServer::CreateProgressWindow() const
{
    // Overrides the base's choice of window; GetProgressWindow is then given the scene name.
    return UI::LoadingScreenWindow::Create();
}

void VekServer::SetProgressResource(const zString& resourceName)
{
    z_assert(this->IsOpen());
    this->GetProgressWindow()->SetResourceName(resourceName);
}
}
