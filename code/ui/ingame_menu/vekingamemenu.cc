#include "ui/ingame_menu/vekingamemenu.h"

#include "application/app.h"
#include "application/vekapp.h"
#include "foundation/factory.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/location/veksavegamemanager.h"
#include "managers/story/vekdialogmanager.h"
#include "managers/timemanager.h"
#include "ui/consoleimpl.h"
#include "ui/ingame_menu/vekingamecredits.h"
#include "ui/ingame_menu/vekingameoptions.h"
#include "ui/story/vekdialoguiembedded2.h"
#include "ui/story/vekoffui.h"

FOUNDATION_IMPLEMENT_CLASS(UI::VekIngameMenu, "UI::VekIngameMenu", UI::Window);

namespace UI
{
VekIngameMenu* VekIngameMenu::Singleton = 0;
const char* const VekIngameMenu::ResourceName = "gui/ingamemenu";
const char* const VekIngameMenu::LoadSaveClassName = "UI::VekIngameLoadSave";

//------------------------------------------------------------------------------
VekIngameMenu::VekIngameMenu() :
    closeRequested(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
    this->SetResourceName(ResourceName);
}

VekIngameMenu::~VekIngameMenu()
{
    if (Window::IsOpen())
    {
        this->Close();
    }
    z_assert(0 != Singleton);
    Singleton = 0;
}

VekIngameMenu* VekIngameMenu::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool VekIngameMenu::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
//  A dialog bar still open in the normal game state (its closing frames) has
//  its dialog ended; the windows of play go before the picture for the save
//  is taken, so the thumbnail shows the level alone. The inventory bar's
//  journal notice holds it open against a close: it is given up first, so the
//  bar closes and a later entry can notify again; an item hung at the cursor
//  goes back.
//------------------------------------------------------------------------------
void VekIngameMenu::Open()
{
    VekWindow::Open();
    this->closeRequested = false;
    if (VekDialogUIEmbedded2::HasInstance() && VekDialogUIEmbedded2::Instance()->IsOpen() &&
        Managers::VekDialogManager::HasInstance())
    {
        Managers::VekDialogManager::Instance()->EndDialog();
    }
    // what lies over play goes as it goes for a cut-scene
    Managers::VekInventoryManager::PutAwayWhatLiesOverPlay();
    if (VekOffUI::HasInstance() && VekOffUI::Instance()->IsOpen())
    {
        VekOffUI::Instance()->Close();
    }
    if (ConsoleImpl::HasInstance())
    {
        ConsoleImpl::Instance()->Hide();
    }
    if (Managers::VekSaveGameManager::HasInstance())
    {
        Managers::VekSaveGameManager::Instance()->TakeScreenshot();
    }
    if (Managers::TimeManager::HasInstance())
    {
        Managers::TimeManager::Instance()->Pause();
    }
    if (Application::VekApp::HasInstance())
    {
        Application::VekApp::Instance()->SetIngameMenuOpen(true);
    }
    if (Managers::VekAudioManager::HasInstance())
    {
        Managers::VekAudioManager::Instance()->PauseEffectSounds(true);
    }
}

//------------------------------------------------------------------------------
//  A sub-window shows the menu again as it closes; the menu is still open
//  then, so that only takes the hiding back.
//------------------------------------------------------------------------------
void VekIngameMenu::Close()
{
    z_assert(this->IsOpen());
    if (Managers::TimeManager::HasInstance())
    {
        Managers::TimeManager::Instance()->Continue();
    }
    if (Application::VekApp::HasInstance())
    {
        Application::VekApp::Instance()->SetIngameMenuOpen(false);
    }
    if (Managers::VekAudioManager::HasInstance())
    {
        Managers::VekAudioManager::Instance()->PauseEffectSounds(false);
    }
    ReleaseSubWindow(this->optionsWindow);
    ReleaseSubWindow(this->loadSaveWindow);
    ReleaseSubWindow(this->creditsWindow);
    this->closeRequested = false;
    VekWindow::Close();
}

//------------------------------------------------------------------------------
//  Each sub-window shows the menu again as it closes.
//------------------------------------------------------------------------------
bool VekIngameMenu::CloseSubWindow()
{
    Window* const subWindows[] = {this->optionsWindow.get_unsafe(), this->loadSaveWindow.get_unsafe(),
                                  this->creditsWindow.get_unsafe()};
    for (Window* w : subWindows)
    {
        if (w && w->IsOpen())
        {
            // held: its closing shows the menu, whose handlers must not let it go under it
            Ptr<Window> held = w;
            held->Close();
            return true;
        }
    }
    return false;
}

void VekIngameMenu::ReleaseSubWindow(Ptr<Window>& w)
{
    if (!w.isvalid())
    {
        return;
    }
    // held while it closes: its closing shows the menu, which must not let it go under it
    Ptr<Window> held = w;
    if (held->IsOpen())
    {
        held->Close();
    }
    w = nullptr;
}

//------------------------------------------------------------------------------
//  A closed menu is not opened by a window showing it: that would skip the
//  pause.
//------------------------------------------------------------------------------
void VekIngameMenu::Show()
{
    if (!Window::IsOpen())
    {
        LogPrintf("VekIngameMenu::Show: the menu is closed; nothing to show\n");
        return;
    }
    VekWindow::Show();
}

//------------------------------------------------------------------------------
void VekIngameMenu::OnEvent(Event* e)
{
    z_assert(e);
    const zString& name = e->GetEventName();
    const bool known = (name == "Quit") || (name == "OpenOptions") || (name == "LoadGame") ||
                       (name == "ContinueGame") || (name == "Credits");
    if (!known)
    {
        return;
    }
    PlayInterfaceSound("Allgemeiner Button");
    if (name == "Quit")
    {
        Application::App* app = Application::App::HasInstance() ? Application::App::Instance() : 0;
        if (app && app->FindStateHandlerByName("MainScreen"))
        {
            app->RequestState("MainScreen");
        }
        else
        {
            this->RequestClose();
        }
    }
    else if (name == "OpenOptions")
    {
        this->OpenOptionsWindow();
    }
    else if (name == "LoadGame")
    {
        this->OpenLoadSaveWindow();
    }
    else if (name == "Credits")
    {
        this->OpenCreditsWindow();
    }
    else
    {
        this->RequestClose();
    }
}

//------------------------------------------------------------------------------
void VekIngameMenu::OnFrame()
{
    if (this->closeRequested && Window::IsOpen())
    {
        this->Close();
        return;
    }
    VekWindow::OnFrame();
}

void VekIngameMenu::RequestClose()
{
    this->closeRequested = true;
}

//------------------------------------------------------------------------------
bool VekIngameMenu::CanOpen()
{
    if (Managers::UserInteraction::HasInstance() && !Managers::UserInteraction::Instance()->IsInNormalState())
    {
        return false;
    }
    if (Managers::VekInputManager::HasInstance() && Managers::VekInputManager::Instance()->GetMouseStifle())
    {
        return false;
    }
    if (Managers::VekCombineManager::HasInstance() && Managers::VekCombineManager::Instance()->IsCombineActive())
    {
        return false;
    }
    return true;
}

//------------------------------------------------------------------------------
bool VekIngameMenu::Toggle()
{
    if (Window::IsOpen())
    {
        this->Close();
        return true;
    }
    if (!CanOpen())
    {
        return false;
    }
    this->Open();
    return true;
}

//------------------------------------------------------------------------------
void VekIngameMenu::OpenSubWindow(Window* w)
{
    if (w->IsOpen())
    {
        return;
    }
    w->Open();
    this->Hide();
}

//------------------------------------------------------------------------------
//  The options and the credits show the menu again themselves when they
//  close: each is told which window that is.
//------------------------------------------------------------------------------
template<class WINDOW> void VekIngameMenu::OpenMenuWindow(Ptr<Window>& slot)
{
    if (!slot.isvalid())
    {
        Ptr<WINDOW> w = WINDOW::Create();
        w->SetMenuWindow(this);
        slot = w.get();
    }
    this->OpenSubWindow(slot);
}

void VekIngameMenu::OpenOptionsWindow()
{
    this->OpenMenuWindow<VekIngameOptions>(this->optionsWindow);
}

void VekIngameMenu::OpenCreditsWindow()
{
    this->OpenMenuWindow<VekIngameCredits>(this->creditsWindow);
}

//------------------------------------------------------------------------------
//  The load/save window shows the menu again through Instance()->Show()
//  when it closes.
//------------------------------------------------------------------------------
void VekIngameMenu::OpenLoadSaveWindow()
{
    if (!this->loadSaveWindow.isvalid())
    {
        Foundation::Factory* factory = Foundation::Factory::Instance();
        const Foundation::Rtti* rtti = factory->FindClass(LoadSaveClassName);
        if ((0 == rtti) || !rtti->IsDerivedFrom(Window::RTTI))
        {
            LogPrintf("VekIngameMenu: no window class '%s'; the load/save window cannot open\n", LoadSaveClassName);
            return;
        }
        this->loadSaveWindow = static_cast<Window*>(factory->Create(LoadSaveClassName));
    }
    this->OpenSubWindow(this->loadSaveWindow);
}
}
