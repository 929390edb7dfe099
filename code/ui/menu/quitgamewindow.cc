/*
 * Turns the two button events of the quit question into its answers. OK dismisses the window,
 * clears away the pending save screenshot and then asks the application for its exit state; Cancel
 * goes through the base class, the same path Escape takes. The single instance is tracked by a
 * static pointer that the constructor sets and the destructor clears.
 */
#include "ui/menu/quitgamewindow.h"

#include "application/app.h"
#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "managers/location/veksavegamemanager.h"

FOUNDATION_IMPLEMENT_CLASS(UI::QuitGameWindow, "UI::QuitGameWindow", UI::Window);

namespace UI
{
QuitGameWindow* QuitGameWindow::Singleton = 0;

//------------------------------------------------------------------------------
QuitGameWindow::QuitGameWindow()
{
    z_assert(0 == Singleton);
    Singleton = this;
    this->SetResourceName("gui/quitgame");
}

QuitGameWindow::~QuitGameWindow()
{
    if (Window::IsOpen())
    {
        // Closed while Singleton is still set, so code that runs during the close can still reach
        // Instance().
        this->Close();
    }
    z_assert(0 != Singleton);
    Singleton = 0;
}

QuitGameWindow* QuitGameWindow::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool QuitGameWindow::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
//  The screenshot a save would take with it is of no use once the program
//  ends.
//------------------------------------------------------------------------------
void QuitGameWindow::OnEvent(Event* e)
{
    z_assert(e);
    const zString& name = e->GetEventName();
    if (name == "Ok")
    {
        PlayInterfaceSound("OK Button");
        this->Dismiss(false);
        if (Managers::VekSaveGameManager::HasInstance())
        {
            zFileServer2* fs = zFileServer2::Instance();
            const zString screenshot = Managers::VekSaveGameManager::Instance()->GetScreenshotFileName();
            // Without a screenshot on disk there is nothing to delete, and the exit is requested
            // all the same.
            if (fs->FileExists(screenshot))
            {
                fs->DeleteFile(screenshot);
            }
        }
        Application::App::Instance()->RequestState("Exit");
    }
    else if (name == "Cancel")
    {
        this->Cancel();
    }
}
}
