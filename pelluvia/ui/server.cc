#include "ui/server.h"

#include "gfx2/zgfxserver2.h"
#include "gui/zguiserver.h"
#include "input2/inputserver.h"
#include "mathlib/vector4.h"
#include "scene/zsceneserver.h"
#include "ui/canvas.h"
#include "ui/event.h"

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
    // the UI camera: x -2..2, y about -1.5..1.5, depth -1..1
    projection(0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.6667f, 0.0f, 0.0f, 0.0f, 0.0f, -0.5f, 0.0f, 0.0f, 0.0f, 0.5f, 1.0f),
    toolTipShownThisFrame(false),
    toolTipsEnabled(true),
    toolTipFading(true),
    toolTipFadeTime(0.15),
    mousePos(0.0f, 0.0f),
    mousePixelPos(0.0f, 0.0f),
    mouseWasOverGui(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
    this->invProjection = this->projection;
    this->invProjection.invert();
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
    this->factoryManager = FactoryManager::Create();
    this->inputHandler = GuiInputHandler::Create();
    Input2::InputServer::Instance()->AttachInputHandler(0, this->inputHandler.get());
    this->isOpen = true;
    return true;
}

//------------------------------------------------------------------------------
void Server::Close()
{
    z_assert(this->isOpen);
    // the capture goes with the handler below
    if (this->focusElement.isvalid())
    {
        Ptr<Element> focus = this->focusElement;
        this->focusElement = nullptr;
        focus->OnFocusLost();
    }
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
    this->toolTipElement = nullptr;
    Input2::InputServer::Instance()->RemoveInputHandler(this->inputHandler.get());
    this->inputHandler = nullptr;
    this->factoryManager = nullptr;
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
    if (this->modalWindow.get_unsafe() == window)
    {
        return;
    }
    this->modalWindow = window;
    this->UpdateMouseOver();
}

//------------------------------------------------------------------------------
//  Lighting a button runs no handler: no window opens or closes during the
//  walk.
//------------------------------------------------------------------------------
void Server::UpdateMouseOver()
{
    const Window* modal = this->modalWindow.get_unsafe();
    for (int i = 0; i < this->windows.Size(); i++)
    {
        if (this->windows[i].isvalid())
        {
            Ptr<Window> window = this->windows[i];
            window->UpdateMouseOver(this->mousePos, !modal || (modal == window.get()));
        }
    }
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
    this->TellWhereTheMouseRests();
}

//------------------------------------------------------------------------------
//  While the mouse is over a window its moves stop here and never reach the
//  game's own mouse readers, which go on seeing it where it last left the
//  3D view. When the windows under a resting mouse go away (one closed, or
//  hidden), the game is handed a move to where it rests, so that its cursor
//  and what its next click finds are those of the place the mouse is at, not
//  of where it came in. A press over a window holds the capture until its
//  release; the move waits for that.
//------------------------------------------------------------------------------
void Server::TellWhereTheMouseRests()
{
    const zGuiServer* engineGui = zGuiServer::InstanceOrNull();
    const bool overGui = this->IsMouseOverGui() || (engineGui && engineGui->IsMouseOverGui());
    if (overGui || !this->mouseWasOverGui)
    {
        this->mouseWasOverGui = overGui;
        return;
    }
    if (!Input2::InputServer::HasInstance() || (this->inputHandler.isvalid() && this->inputHandler->HasCapture()))
    {
        return;
    }
    this->mouseWasOverGui = false;
    Input2::InputEvent move;
    move.SetType(Input2::InputEvent::MouseMove);
    move.SetAbsMousePos(this->mousePixelPos);
    move.SetRelMousePos(this->mousePos);
    Input2::InputServer::Instance()->PutEvent(move);
}

//------------------------------------------------------------------------------
//  The trees are attached to the scene server; its render path draws them
//  in a pass of the fixed camera after the scene.
//  A tooltip nobody asked for this frame goes here; the engine GUI hides its
//  own tooltip the same way when it renders.
//------------------------------------------------------------------------------
void Server::Render()
{
    // the render path's UI pass draws the windows' trees with the UI camera
    if (zSceneServer* sceneServer = zSceneServer::InstanceIfAny())
    {
        sceneServer->SetFixedProjection(this->projection);
    }
    const int count = this->windows.Size();
    for (int i = 0; i < count; i++)
    {
        if (this->windows[i].isvalid())
        {
            Ptr<Window> window = this->windows[i];
            window->OnRender();
        }
    }
    if (this->toolTipsEnabled)
    {
        // nobody asked this frame: the tooltip element goes, as the engine GUI's does itself
        if (this->toolTipElement.isvalid() && this->toolTipElement->IsVisible() && !this->toolTipShownThisFrame)
        {
            this->HideToolTip();
        }
        this->toolTipShownThisFrame = false;
    }
}

//------------------------------------------------------------------------------
void Server::RenderDebug()
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    gfx->BeginShapes();
    for (int i = 0; i < this->windows.Size(); i++)
    {
        Window* window = this->windows[i].get_unsafe();
        if (window && window->IsOpen() && window->GetCanvas())
        {
            window->GetCanvas()->RenderDebug();
        }
    }
    gfx->EndShapes();
}

//------------------------------------------------------------------------------
void Server::PutEvent(Event* guiEvent)
{
    z_assert(0 != guiEvent);
    Ptr<Event> keep(guiEvent);
    Element* sender = guiEvent->GetSender();
    Window* window = sender ? sender->GetWindow() : 0;
    if (window)
    {
        Ptr<Window> keepWindow(window);
        window->OnEvent(guiEvent);
    }
}

//------------------------------------------------------------------------------
//  The old focus is cleared before it hears of the loss, so that an element
//  that asks for the focus again from OnFocusLost does not find itself.
//------------------------------------------------------------------------------
void Server::SetFocus(Element* focus, bool gain)
{
    z_assert(0 != focus);
    Ptr<Element> keep(focus);
    if (this->focusElement.isvalid())
    {
        if (this->inputHandler.isvalid() && this->inputHandler->HasCapture())
        {
            this->inputHandler->EndCapture();
        }
        Ptr<Element> old = this->focusElement;
        this->focusElement = nullptr;
        old->OnFocusLost();
    }
    if (gain)
    {
        this->focusElement = focus;
        focus->OnFocusGained();
        if (this->inputHandler.isvalid() && !this->inputHandler->HasCapture())
        {
            this->inputHandler->BeginCapture();
        }
    }
}

//------------------------------------------------------------------------------
//  The inverse projection applied as a point, no division: the camera is
//  orthographic.
//------------------------------------------------------------------------------
vector3 Server::ScreenToView(const vector2& screenPos) const
{
    const vector3 v((screenPos.x - 0.5f) * 2.0f, (screenPos.y - 0.5f) * 2.0f, 1.0f);
    const vector3 p = v * this->invProjection;
    return vector3(p.x, -p.y, 0.0f);
}

//------------------------------------------------------------------------------
void Server::ShowToolTip(const zString& text)
{
    if (!this->toolTipsEnabled)
    {
        return;
    }
    this->toolTipShownThisFrame = true;
    if (this->toolTipElement.isvalid())
    {
        Ptr<Tooltip> tooltip = this->toolTipElement;
        if (tooltip->IsVisible() && tooltip->IsShown())
        {
            if (text == tooltip->GetText())
            {
                return;
            }
            this->HideToolTip();
        }
        tooltip->SetText(text);
        tooltip->SetShown(true);
        tooltip->SetVisible(true);
        return;
    }
    zGuiServer* engineGui = zGuiServer::InstanceOrNull();
    if (engineGui)
    {
        engineGui->ShowToolTip(text.Get(), vector4(0.0f, 0.0f, 0.0f, 1.0f));
    }
}

//------------------------------------------------------------------------------
//  The engine GUI's tooltip hides itself in the frame nobody asks for it.
//------------------------------------------------------------------------------
void Server::HideToolTip()
{
    if (this->toolTipElement.isvalid() && this->toolTipElement->IsShown())
    {
        this->toolTipElement->Hide();
    }
}

//------------------------------------------------------------------------------
void Server::SetToolTipElement(Tooltip* tooltip)
{
    if (this->IsToolTipShown())
    {
        this->CancelToolTip();
    }
    this->toolTipElement = tooltip;
}

//------------------------------------------------------------------------------
bool Server::IsToolTipShown() const
{
    return this->toolTipElement.isvalid() && this->toolTipElement->IsVisible() && this->toolTipElement->IsShown();
}

//------------------------------------------------------------------------------
void Server::CancelToolTip()
{
    this->toolTipShownThisFrame = false;
    this->HideToolTip();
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
//
//  Only the kinds of key, character and mouse events reach windows and
//  elements, and a move, press or double click only with a position on the
//  screen (0 to 1): anything else passes on untouched.
//
//  A release reaches them wherever it happens: the press that began a drag
//  or armed a button was the UI's, and the element holding the focus must
//  hear that the button is up even when the mouse left the window first.
//  Its position lies outside every element, so nothing takes it for a click.
//------------------------------------------------------------------------------
bool Server::HandleInput(const Input2::InputEvent& inputEvent)
{
    using Input2::InputEvent;
    const InputEvent::Type type = inputEvent.GetType();
    bool routable = (type >= InputEvent::KeyDown && type <= InputEvent::MouseWheelBackward);
    if (type == InputEvent::MouseMove || type == InputEvent::MouseButtonDown ||
        type == InputEvent::MouseButtonDoubleClick)
    {
        const vector2& p = inputEvent.GetRelMousePos();
        routable = routable && p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f;
    }
    if (type == InputEvent::MouseMove && routable)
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

    if (!routable)
    {
        return !consumed;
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

    if (this->focusElement.isvalid())
    {
        Ptr<Element> focus = this->focusElement;
        consumed |= focus->HandleInput(inputEvent);
    }
    else if (this->modalWindow.isvalid())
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
