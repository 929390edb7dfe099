#include "ui/server.h"

#include "gui/zguiserver.h"
#include "input2/inputserver.h"

FOUNDATION_IMPLEMENT_CLASS(UI::Server, "UI::Server", Foundation::RefCounted);

namespace UI
{
Server* Server::Singleton = 0;

//------------------------------------------------------------------------------
Server::Server() :
    isOpen(false),
    time(0.0),
    frameTime(0.0),
    displayWidth(1024),
    displayHeight(768),
    windows(0, 8),
    mousePos(0.0f, 0.0f),
    mousePixelPos(0.0f, 0.0f)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
Server::~Server()
{
    if (this->isOpen)
    {
        this->Close();
    }
    z_assert(Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
Server* Server::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool Server::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
bool Server::Open()
{
    z_assert(!this->isOpen);
    this->inputHandler = GuiInputHandler::Create();
    Input2::InputServer::Instance()->AttachInputHandler(0, this->inputHandler.get());
    this->isOpen = true;
    return true;
}

//------------------------------------------------------------------------------
void Server::Close()
{
    z_assert(this->isOpen);
    // a copy: closing a window nulls its entry in the list
    const zArray<Ptr<Window>> open = this->windows;
    for (int i = 0; i < open.Size(); i++)
    {
        if (open[i].isvalid() && open[i]->IsOpen())
        {
            open[i]->Close();
        }
    }
    this->windows.Clear();
    this->modalWindow = nullptr;
    Input2::InputServer::Instance()->RemoveInputHandler(this->inputHandler.get());
    this->inputHandler = nullptr;
    this->isOpen = false;
}

//------------------------------------------------------------------------------
void Server::AttachWindow(Window* window)
{
    z_assert(window);
    // held while the list is searched: the search's probe must not be the last holder
    Ptr<Window> keep(window);
    z_assert(this->windows.Find(window) == 0);
    this->windows.Append(window);
}

//------------------------------------------------------------------------------
void Server::RemoveWindow(Window* window)
{
    z_assert(window);
    for (int i = 0; i < this->windows.Size(); i++)
    {
        if (this->windows[i] == window)
        {
            this->windows[i] = nullptr;
        }
    }
}

//------------------------------------------------------------------------------
Window* Server::GetTopWindow() const
{
    for (int i = this->windows.Size() - 1; i >= 0; i--)
    {
        if (this->windows[i].isvalid())
        {
            return this->windows[i].get();
        }
    }
    return nullptr;
}

//------------------------------------------------------------------------------
void Server::SetModalWindow(Window* window)
{
    this->modalWindow = window;
}

//------------------------------------------------------------------------------
void Server::Trigger()
{
    Ptr<Window> top = this->GetTopWindow();
    const int count = this->windows.Size();
    for (int i = 0; i < count; i++)
    {
        if (this->windows[i].isvalid())
        {
            Ptr<Window> window = this->windows[i];
            window->OnFrame();
        }
    }
    for (int i = 0; i < this->windows.Size();)
    {
        if (this->windows[i].isvalid())
        {
            i++;
        }
        else
        {
            this->windows.Erase(i);
        }
    }
}

//------------------------------------------------------------------------------
void Server::Render()
{
    for (int i = 0; i < this->windows.Size(); i++)
    {
        if (this->windows[i].isvalid())
        {
            this->windows[i]->OnRender();
        }
    }
}

//------------------------------------------------------------------------------
void Server::RenderDebug()
{
}

//------------------------------------------------------------------------------
bool Server::IsMouseOverGui() const
{
    for (int i = 0; i < this->windows.Size(); i++)
    {
        if (this->windows[i].isvalid() && this->windows[i]->Inside(this->mousePos))
        {
            return true;
        }
    }
    return false;
}

//------------------------------------------------------------------------------
//  Key and character events are never taken just because the mouse is over
//  a window: only a window's answer or the capture keeps them from the game.
//------------------------------------------------------------------------------
bool Server::HandleInput(const Input2::InputEvent& inputEvent)
{
    using Input2::InputEvent;
    const InputEvent::Type type = inputEvent.GetType();
    if (type == InputEvent::MouseMove)
    {
        this->mousePos = inputEvent.GetRelMousePos();
        this->mousePixelPos = inputEvent.GetAbsMousePos();
    }

    bool consumed = false;
    if (this->inputHandler->HasCapture() && type == InputEvent::MouseButtonUp)
    {
        this->inputHandler->EndCapture();
        consumed = true;
    }

    const zGuiServer* engineGui = zGuiServer::InstanceOrNull();
    if (this->IsMouseOverGui() || (engineGui && engineGui->IsMouseOverGui()))
    {
        switch (type)
        {
            case InputEvent::MouseButtonDown:
                // the UI keeps mouse and keyboard from this press to the next release
                this->inputHandler->BeginCapture();
                consumed = true;
                break;
            case InputEvent::MouseMove:
            case InputEvent::RawMouseMove:
            case InputEvent::MouseButtonUp:
            case InputEvent::MouseButtonDoubleClick:
            case InputEvent::MouseWheelForward:
            case InputEvent::MouseWheelBackward:
                consumed = true;
                break;
            default:
                break;
        }
    }

    if (this->modalWindow.isvalid())
    {
        Ptr<Window> modal = this->modalWindow;
        consumed |= modal->HandleInput(inputEvent);
    }
    else
    {
        const int count = this->windows.Size();
        for (int i = 0; i < count; i++)
        {
            if (this->windows[i].isvalid())
            {
                Ptr<Window> window = this->windows[i];
                if (window->HandleInput(inputEvent))
                {
                    consumed = true;
                    break;
                }
            }
        }
    }
    return !consumed;
}

//------------------------------------------------------------------------------
void Server::SetDisplaySize(int width, int height)
{
    this->displayWidth = width;
    this->displayHeight = height;
}
}
