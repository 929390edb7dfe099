#include "ui/window.h"

#include <cstring>

#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "script/zpersistserver.h"
#include "ui/server.h"

FOUNDATION_IMPLEMENT_CLASS(UI::Window, "UI::Window", Foundation::RefCounted);

namespace UI
{
namespace
{
// Where the windows' scene trees live in the engine's object tree, by resource name.
const char* const GuiResourceRoot = "/res/gui";
}

//------------------------------------------------------------------------------
Window::Window() :
    isOpen(false),
    hidden(false),
    modal(false),
    childrenOnlyHitTest(false)
{
}

//------------------------------------------------------------------------------
Window::~Window()
{
    z_assert(!this->IsOpen());
    this->UnloadResource();
}

//------------------------------------------------------------------------------
void Window::SetResourceName(const zString& name)
{
    this->resName = name;
}

//------------------------------------------------------------------------------
void Window::SetEventHandler(EventHandler* h)
{
    z_assert(h);
    this->eventHandler = h;
}

//------------------------------------------------------------------------------
//  Every window loads a tree of its own: a second open copy of a resource
//  must not drive the first one's nodes, and a window opened again must read
//  the resource's values, not what another copy left in a shared tree. The
//  first tree of "gui/progressbar" is "/res/gui/gui/progressbar", a second
//  one open beside it "/res/gui/gui/progressbar.2". A missing or broken
//  script leaves the window open without a scene: the player loses one
//  screen, not the game.
//------------------------------------------------------------------------------
void Window::LoadResource()
{
    if (this->refResource.isvalid())
    {
        return;
    }
    zKernelServer* kernel = zKernelServer::Instance();
    zString folderPath(GuiResourceRoot);
    const char* slash = std::strrchr(this->resName.Get(), '/');
    if (slash)
    {
        folderPath.Append("/");
        folderPath.AppendRange(this->resName.Get(), int(slash - this->resName.Get()));
    }
    zRoot* folder = kernel->New("zroot", folderPath.Get());
    const zString baseName(slash ? slash + 1 : this->resName.Get());
    zString nodeName = baseName;
    for (int copy = 2; folder->Find(nodeName.Get()); copy++)
    {
        nodeName = baseName;
        nodeName.Append(".");
        nodeName.AppendInt(copy);
    }
    zString scriptPath("gfxlib:");
    scriptPath.Append(this->resName);
    scriptPath.Append(".z2");
    kernel->PushCwd(folder);
    zRoot* node = kernel->GetPersistServer()->LoadObject(scriptPath.Get(), nodeName.Get());
    kernel->PopCwd();
    if (!node)
    {
        LogPrintf("*** UI ERROR: window resource '%s' could not be loaded from '%s'\n", this->resName.Get(),
                  scriptPath.Get());
        return;
    }
    this->refResource.set(node);
}

//------------------------------------------------------------------------------
void Window::UnloadResource()
{
    if (this->refResource.isvalid())
    {
        zRoot* node = this->refResource.get();
        this->refResource.set(nullptr);
        node->Release();
    }
}

//------------------------------------------------------------------------------
void Window::Open()
{
    z_assert(!this->IsOpen());
    z_assert(this->resName.IsValid());
    this->isOpen = true;
    Server* server = Server::Instance();
    server->AttachWindow(this);
    if (this->modal)
    {
        server->SetModalWindow(this);
    }
    this->LoadResource();
    this->canvas = Canvas::Create();
    this->canvas->SetResourceName(this->resName);
    this->canvas->SetWindow(this);
    this->canvas->OnCreate(0);
    // its buttons lit themselves where the mouse is; under a modal window they take no mouse
    server->UpdateMouseOver();
}

//------------------------------------------------------------------------------
void Window::Close()
{
    if (this->isOpen)
    {
        this->isOpen = false;
        this->hidden = false;
        if (this->canvas.isvalid())
        {
            Ptr<Canvas> old = this->canvas;
            this->canvas = nullptr;
            old->OnDestroy();
        }
        Server* server = Server::Instance();
        if (this->modal && server->GetModalWindow() == this)
        {
            server->SetModalWindow(nullptr);
        }
        server->RemoveWindow(this);
    }
    this->UnloadResource();
}

//------------------------------------------------------------------------------
void Window::Hide()
{
    if (this->hidden || !this->isOpen)
    {
        return;
    }
    if (this->canvas.isvalid())
    {
        this->canvas->SetVisible(false);
    }
    this->hidden = true;
    Server* server = Server::Instance();
    if (this->modal && server->GetModalWindow() == this)
    {
        server->SetModalWindow(nullptr);
    }
    server->UpdateMouseOver();
}

//------------------------------------------------------------------------------
void Window::Show()
{
    if (!this->isOpen)
    {
        this->Open();
    }
    if (this->hidden && this->canvas.isvalid())
    {
        this->canvas->SetVisible(true);
    }
    this->hidden = false;
    if (this->modal)
    {
        Server::Instance()->SetModalWindow(this);
    }
    Server::Instance()->UpdateMouseOver();
}

//------------------------------------------------------------------------------
void Window::UpdateMouseOver(const vector2& pos, bool reachable)
{
    if (this->isOpen && this->canvas.isvalid())
    {
        Ptr<Canvas> held = this->canvas;
        held->UpdateMouseOver(pos, reachable && this->IsShown());
    }
}

//------------------------------------------------------------------------------
void Window::SetModal(bool b)
{
    if (b == this->modal)
    {
        return;
    }
    this->modal = b;
    if (this->isOpen)
    {
        Server* server = Server::Instance();
        if (b)
        {
            server->SetModalWindow(this);
        }
        else if (server->GetModalWindow() == this)
        {
            server->SetModalWindow(nullptr);
        }
    }
}

//------------------------------------------------------------------------------
void Window::OnEvent(Event* e)
{
    z_assert(e);
    if (this->eventHandler.isvalid())
    {
        this->eventHandler->HandleEvent(e);
    }
}

//------------------------------------------------------------------------------
void Window::OnFrame()
{
    if (this->isOpen && this->canvas.isvalid())
    {
        Ptr<Canvas> held = this->canvas;
        held->OnFrame();
    }
}

//------------------------------------------------------------------------------
//  An event posted while the elements render may close this window: the
//  canvas is held through the call.
//------------------------------------------------------------------------------
void Window::OnRender()
{
    if (this->isOpen && this->canvas.isvalid())
    {
        Ptr<Canvas> held = this->canvas;
        held->OnRender();
    }
}

//------------------------------------------------------------------------------
//  With the children-only hit test a window that fills the screen (a canvas
//  behind a bar of buttons) takes only what lies over its parts.
//------------------------------------------------------------------------------
bool Window::Inside(const vector2& pos)
{
    if (!this->IsShown() || !this->canvas.isvalid() || !this->canvas->Inside(pos))
    {
        return false;
    }
    if (!this->childrenOnlyHitTest)
    {
        return true;
    }
    for (int i = 0; i < this->canvas->GetNumChildElements(); i++)
    {
        if (this->canvas->GetChildElementAt(i)->Inside(pos))
        {
            return true;
        }
    }
    return false;
}

//------------------------------------------------------------------------------
//  A handler may close this window: the canvas is held through the call.
//------------------------------------------------------------------------------
bool Window::HandleInput(const Input2::InputEvent& inputEvent)
{
    if (!this->canvas.isvalid())
    {
        return false;
    }
    Ptr<Canvas> held = this->canvas;
    return held->HandleInput(inputEvent);
}
}
