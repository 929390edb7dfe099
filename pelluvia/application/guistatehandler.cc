/*
 * Runs a menu screen as an application state: entering builds an empty world and opens one window,
 * each frame drives the servers in a fixed order, and leaving takes window and world down again.
 * Window events travel through the event handler, which holds a plain pointer back to this state,
 * into OnEvent, which does nothing until a derived state overrides it. CloseWindow is the teardown
 * shared by leaving and by a second enter, and it must have run before the state is destroyed.
 */
#include "application/guistatehandler.h"

#include "application/guieventhandler.h"
#include "audio/server.h"
#include "foundation/server.h"
#include "graphics/server.h"
#include "input2/inputserver.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "managers/musicmanager.h"
#include "managers/setupmanager.h"
#include "managers/timemanager.h"
#include "script/zscriptserver.h"
#include "ui/server.h"
#include "ui/window.h"
#include "vfx/server.h"
#include "video/zvideoserver.h"

FOUNDATION_IMPLEMENT_CLASS(Application::GuiStateHandler, "Application::GuiStateHandler", Application::StateHandler);

namespace Application
{
GuiStateHandler::GuiStateHandler() = default;

GuiStateHandler::~GuiStateHandler()
{
    // CloseWindow drops the handler, so this fails when the state is destroyed without
    // OnStateLeave, while the handler still points at it.
    z_assert(!this->eventHandler.isvalid());
}

//------------------------------------------------------------------------------
void GuiStateHandler::OnStateEnter(const zString& prevState)
{
    Managers::TimeManager::Instance()->Reset();
    Managers::TimeManager::Instance()->Update();
    StateHandler::OnStateEnter(prevState);

    // entered again without a leave: the old window must not stay open behind the new one,
    // and the old world must go before a new one is built over it
    if (this->window.isvalid())
    {
        this->CloseWindow();
        Managers::SetupManager::Instance()->CleanupWorld();
    }

    Managers::SetupManager::Instance()->SetupEmptyWorld();

    // The handler is bound to this state before the window opens, so an event raised during Open
    // meets a state and not the handler's assertion.
    this->eventHandler = GuiEventHandler::Create();
    this->eventHandler->SetGuiStateHandler(this);
    this->window = UI::Window::Create();
    this->window->SetResourceName(this->resourceName);
    this->window->SetEventHandler(this->eventHandler);
    this->window->Open();
}

//------------------------------------------------------------------------------
void GuiStateHandler::OnStateLeave(const zString& nextState)
{
    this->CloseWindow();
    Managers::SetupManager::Instance()->CleanupWorld();

    StateHandler::OnStateLeave(nextState);
}

//------------------------------------------------------------------------------
void GuiStateHandler::CloseWindow()
{
    if (this->window.isvalid())
    {
        // The window can be closed already while the state still refers to it, so Close is called
        // just when it is open.
        if (this->window->IsOpen())
        {
            this->window->Close();
        }
        this->window = 0;
    }
    if (this->eventHandler.isvalid())
    {
        // The pointer is cleared before the reference is dropped, since another holder could keep
        // the handler alive with a pointer to this state.
        this->eventHandler->SetGuiStateHandler(0);
        this->eventHandler = 0;
    }
}

//------------------------------------------------------------------------------
zString GuiStateHandler::OnFrame()
{
    Managers::TimeManager::Instance()->Update();
    if (Managers::MusicManager::HasInstance())
    {
        Managers::MusicManager::Instance()->OnFrame();
    }
    zVideoServer::Instance()->Trigger();
    // The script server's answer is only remembered here: the frame still runs to its end, so the
    // begin and end calls below stay paired.
    const bool running = Foundation::Server::Instance()->GetScriptServer()->Trigger();

    Audio::Server* audioServer = Audio::Server::Instance();
    VFX::Server* vfxServer = VFX::Server::Instance();
    UI::Server* uiServer = UI::Server::Instance();
    Input2::InputServer* inputServer = Input2::InputServer::Instance();
    Graphics::Server* graphicsServer = Graphics::Server::Instance();

    audioServer->BeginScene();
    vfxServer->BeginFrame();
    uiServer->Trigger();

    inputServer->BeginFrame();
    const bool windowOpen = graphicsServer->Trigger();
    inputServer->Trigger();

    // the frame is drawn into the level of the empty world built on entering; a frame run
    // outside the state (no level) has nothing to draw into
    if (graphicsServer->GetLevel() && graphicsServer->BeginRender())
    {
        uiServer->Render();
        graphicsServer->Render();
        graphicsServer->EndRender();
    }

    vfxServer->EndFrame();
    audioServer->EndScene();
    inputServer->EndFrame();

    zKernelServer::Instance()->Trigger();

    // Either flag alone ends the state: with running true and windowOpen false the result is
    // "Exit".
    if (running && windowOpen)
    {
        return this->GetName();
    }
    return "Exit";
}

//------------------------------------------------------------------------------
void GuiStateHandler::OnEvent(UI::Event* /*event*/)
{
}

UI::Window* GuiStateHandler::GetWindow() const
{
    return this->window.get_unsafe();
}

GuiEventHandler* GuiStateHandler::GetEventHandler() const
{
    return this->eventHandler.get_unsafe();
}
}
