#include "application/startmenustate.h"

#include "application/app.h"
#include "foundation/server.h"
#include "gui/zguiserver.h"
#include "gui/zguiwidget.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "script/zscriptserver.h"

FOUNDATION_IMPLEMENT_CLASS(Application::StartMenuState, "Application::StartMenuState",
                           Application::GuiStateHandler);

namespace Application
{
const char* const StartMenuState::MenuProcedure = "GuiMainMenu";

namespace
{
// the buttons the state acts on, in the menu's form layout
const char* const MenuLayout = "Layout";
const char* const NewGameButton = "NewGame";
const char* const QuitButton = "Quit";

// a button of the menu, or null
zRoot* FindButton(zRoot* menu, const char* name)
{
    zRoot* layout = menu->Find(MenuLayout);
    return layout ? layout->Find(name) : 0;
}
}

//------------------------------------------------------------------------------
StartMenuState::StartMenuState() = default;

StartMenuState::~StartMenuState()
{
    this->CloseMenu();
}

//------------------------------------------------------------------------------
//  A start-up script without the menu procedure leaves the backdrop alone on
//  the screen; the log says why, and the window can still be closed.
//------------------------------------------------------------------------------
void StartMenuState::OnStateEnter(const zString& prevState)
{
    GuiStateHandler::OnStateEnter(prevState);

    // entered again without a leave: one menu only
    this->CloseMenu();
    zString path;
    if (!Foundation::Server::Instance()->GetScriptServer()->Run(MenuProcedure, path))
    {
        LogPrintf("StartMenuState: the menu script '%s' failed: %s\n", MenuProcedure, path.Get());
        return;
    }
    zRoot* node = zKernelServer::Instance()->Lookup(path.Get());
    if (!node || !node->IsA("zguiwidget"))
    {
        LogPrintf("StartMenuState: '%s' returned '%s', which is no GUI window\n", MenuProcedure, path.Get());
        return;
    }
    zGuiWidget* widget = static_cast<zGuiWidget*>(node);
    this->menu.set(widget);
    // the buttons' events reach the GUI server's listeners; the menu listens for the state
    widget->SetEventHandler(this);
    zGuiServer::Instance()->RegisterEventListener(widget);
}

//------------------------------------------------------------------------------
void StartMenuState::OnStateLeave(const zString& nextState)
{
    this->CloseMenu();
    GuiStateHandler::OnStateLeave(nextState);
}

//------------------------------------------------------------------------------
void StartMenuState::CloseMenu()
{
    if (!this->menu.isvalid())
    {
        return;
    }
    zGuiWidget* widget = this->menu.get();
    widget->SetEventHandler(0);
    if (zGuiServer::InstanceOrNull())
    {
        zGuiServer::Instance()->UnregisterEventListener(widget);
    }
    this->menu.set(0);
    widget->Release();
}

//------------------------------------------------------------------------------
//  The switch waits for the end of the frame (RequestState): the button that
//  sent the event is still inside its own handling now.
//------------------------------------------------------------------------------
void StartMenuState::HandleEvent(const zGuiEvent& event)
{
    zGuiWidget* widget = event.GetWidget();
    if ((zGuiEvent::Action != event.GetType()) || !widget || !this->menu.isvalid())
    {
        return;
    }
    zRoot* menuNode = this->menu.get();
    if (widget == FindButton(menuNode, NewGameButton))
    {
        App::Instance()->RequestState(this->newGameState);
    }
    else if (widget == FindButton(menuNode, QuitButton))
    {
        App::Instance()->RequestState("Exit");
    }
}

//------------------------------------------------------------------------------
zGuiWidget* StartMenuState::GetMenu() const
{
    return this->menu.get_unsafe();
}
}
