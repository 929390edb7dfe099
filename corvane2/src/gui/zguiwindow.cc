/*
 * Draws a gui window and hands clicks and keys down to the front-most shown child window, so that
 * input travels from parent to child until a window has no shown child window left. The child list
 * is the stacking order: its tail is drawn last and asked first. Showing a window arms the
 * fade-in, the first Render starts its clock, and UpdateWindowColor turns the elapsed time into
 * alpha. Close only starts the fade-out; OnFrame watches its end, marks the window dismissed and
 * runs the close command, which may release the window.
 */
#include "gui/zguiwindow.h"

#include <algorithm>

#include "gui/zguiserver.h"
#include "gui/zguiskin.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "kernel/ztimeserver.h"

// Defined in zguiwindow_cmds.cc. The declaration has to stand before the macro that names the
// function.
void zguiwindow_initcmds(zClass* cl);
z_implement_class(zguiwindow, zGuiWindow, "zguiwidget", zguiwindow_initcmds)

namespace
{
double Now()
{
    return zTimeServer::Instance()->GetTime();
}

}

//------------------------------------------------------------------------------
zGuiWindow::zGuiWindow() :
    windowClass(zKernelServer::Instance()->FindClass("zguiwindow")),
    modal(false),
    dismissed(false),
    closing(false),
    justShown(false),
    fadeInTime(0.0),
    fadeOutTime(0.0),
    fadeInStart(0.0),
    fadeOutStart(0.0),
    windowColor(1.0f, 1.0f, 1.0f, 1.0f)
{
    // SetFocusWindow hands this class to IsA, so the lookup must have succeeded.
    z_assert(this->windowClass);
    // windows appear only when someone shows them
    this->shown = false;
}

zGuiWindow::~zGuiWindow()
{
}

//------------------------------------------------------------------------------
void zGuiWindow::SetEscapeCommand(const char* cmd)
{
    z_assert(cmd);
    this->escapeCommand = cmd;
}

void zGuiWindow::SetCloseCommand(const char* cmd)
{
    z_assert(cmd);
    this->closeCommand = cmd;
}

// Starts the fade-out and returns at once. A second call is ignored, as it would move fadeOutStart
// and make the fade begin again.
void zGuiWindow::Close()
{
    if (this->closing)
    {
        return;
    }
    this->closing = true;
    this->fadeOutStart = Now();
}

//------------------------------------------------------------------------------
zGuiWindow* zGuiWindow::GetTopMostWindow()
{
    // Walks from the front of the stack to the back. Children that are no windows fail the cast
    // and are passed over, as are hidden windows; null means that this window handles input
    // itself.
    for (zRoot* obj = this->GetTail(); obj; obj = obj->GetPred())
    {
        zGuiWindow* w = dynamic_cast<zGuiWindow*>(obj);
        if (w && w->IsShown())
        {
            return w;
        }
    }
    return nullptr;
}

// Brings a direct child window to the front and gives it the focus. The window must not be null,
// and unless it is a background window its parent must be this window.
void zGuiWindow::SetFocusWindow(zGuiWindow* window)
{
    z_assert(window);
    z_assert(window->IsA(this->windowClass));
    // A background window keeps its place in the stack and the focus stays where it was.
    if (window->IsBackground())
    {
        return;
    }
    z_assert(this == window->GetParent());
    z_assert(this != window);
    zGuiWindow* top = this->GetTopMostWindow();
    // The old top window is told before the list changes, since afterwards the tail is already the
    // new window.
    if (top && top->HasFocus())
    {
        top->OnLoseFocus();
    }
    // to the end of the child list: drawn last, asked first
    zRoot* tail = this->GetTail();
    // A window that is already the tail must not be relinked: it would be removed and then
    // inserted after itself.
    if (tail != window)
    {
        window->Remove();
        window->InsertAfter(tail);
    }
    window->OnObtainFocus();
}

void zGuiWindow::UpdateWindowColor()
{
    zGuiServer* gui = zGuiServer::Instance();
    const zGuiSkin* skin = gui->GetSkin();
    const vector4 white(1.0f, 1.0f, 1.0f, 1.0f);
    const vector4& active = skin ? skin->GetActiveWindowColor() : white;
    const vector4& inactive = skin ? skin->GetInactiveWindowColor() : white;
    const bool isActive = this->hasFocus || gui->GetRootWindowPointer() == this;
    const vector4& c = isActive ? active : inactive;
    // The skin colour is copied afresh on each call, alpha included, so the fades below scale the
    // skin's alpha and not the result of the last frame.
    this->windowColor = c;
    const double a = c.w;
    if (this->justShown && this->fadeInTime > 0.0)
    {
        // invisible until the first Render starts the fade-in
        this->windowColor.w = 0.0f;
        return;
    }
    const double now = Now();
    if (this->closing)
    {
        // Too short a fade is not ramped, which also keeps the division away from zero. With
        // fadeOutTime 0.5 and skin alpha 0.8, a window closed 0.25 seconds ago has t = 0.5 and
        // gets alpha 0.4. Past the end t stays at 1, so the window remains invisible until it is
        // released.
        if (this->fadeOutTime > 0.01 && now > this->fadeOutStart)
        {
            const double t = std::clamp((now - this->fadeOutStart) / this->fadeOutTime, 0.0, 1.0);
            this->windowColor.w = float((1.0 - t) * a);
        }
    }
    else if (this->fadeInTime > 0.01 && now < this->fadeInStart + this->fadeInTime)
    {
        const double t = std::clamp((now - this->fadeInStart) / this->fadeInTime, 0.0, 1.0);
        this->windowColor.w = float(t * a);
    }
}

//------------------------------------------------------------------------------
bool zGuiWindow::Render()
{
    if (!this->shown)
    {
        return false;
    }
    this->UpdateWindowColor();
    zGuiServer* gui = zGuiServer::Instance();
    // the window colour replaces (not multiplies) the one in force, so a child window's
    // contents take the child's colour and the parent's comes back for later siblings
    const vector4 saved = gui->GetGlobalColor();
    gui->SetGlobalColor(this->windowColor);
    gui->DrawBrush(this->GetScreenSpaceRect(), this->defaultBrush);
    // The clock starts at the first drawn frame and not in OnShow, so time spent between showing
    // and drawing does not eat up the fade.
    if (this->justShown)
    {
        this->fadeInStart = Now();
        this->justShown = false;
    }
    zGuiWidget::Render();
    gui->SetGlobalColor(saved);
    return true;
}

bool zGuiWindow::OnMouseMoved(const vector2& mousePos)
{
    return zGuiWidget::OnMouseMoved(mousePos);
}

// Returns true for each click inside a shown window, even if nothing in it reacted, so the caller
// knows that the click is used up.
bool zGuiWindow::OnButtonDown(const vector2& mousePos)
{
    if (!this->shown || !this->Inside(mousePos))
    {
        return false;
    }
    zGuiWindow* top = this->GetTopMostWindow();
    if (!top)
    {
        zGuiWidget::OnButtonDown(mousePos);
        return true;
    }
    // A click beside a modal top window falls through both branches: it is swallowed and no other
    // window comes forward.
    if (top->Inside(mousePos))
    {
        top->OnButtonDown(mousePos);
    }
    else if (!top->IsModal())
    {
        // the front-most window under the mouse comes forward and takes the click
        for (zRoot* obj = this->GetTail(); obj; obj = obj->GetPred())
        {
            zGuiWindow* w = dynamic_cast<zGuiWindow*>(obj);
            if (w && w->IsShown() && w->Inside(mousePos))
            {
                // This may reorder the list being walked, so the loop has to end after the click
                // is passed on.
                this->SetFocusWindow(w);
                w->OnButtonDown(mousePos);
                break;
            }
        }
    }
    return true;
}

// Unlike a press, a release is not tested against the window area, so a widget pressed inside
// still hears of a release outside.
bool zGuiWindow::OnButtonUp(const vector2& mousePos)
{
    if (!this->shown)
    {
        return false;
    }
    zGuiWindow* top = this->GetTopMostWindow();
    if (top)
    {
        top->OnButtonUp(mousePos);
    }
    else
    {
        zGuiWidget::OnButtonUp(mousePos);
    }
    return true;
}

bool zGuiWindow::OnRButtonDown(const vector2& mousePos)
{
    if (!this->shown || !this->Inside(mousePos))
    {
        return false;
    }
    zGuiWindow* top = this->GetTopMostWindow();
    if (top)
    {
        // The top window tests the position itself. A right click does not raise other windows.
        top->OnRButtonDown(mousePos);
    }
    else
    {
        zGuiWidget::OnRButtonDown(mousePos);
    }
    return true;
}

bool zGuiWindow::OnRButtonUp(const vector2& mousePos)
{
    if (!this->shown)
    {
        return false;
    }
    zGuiWindow* top = this->GetTopMostWindow();
    if (top)
    {
        top->OnRButtonUp(mousePos);
    }
    else
    {
        zGuiWidget::OnRButtonUp(mousePos);
    }
    return true;
}

void zGuiWindow::OnChar(unsigned char chr)
{
    if (!this->shown)
    {
        return;
    }
    zGuiWindow* top = this->GetTopMostWindow();
    if (top)
    {
        top->OnChar(chr);
    }
    else
    {
        zGuiWidget::OnChar(chr);
    }
}

bool zGuiWindow::OnKeyDown(int key)
{
    if (!this->shown)
    {
        return false;
    }
    zGuiWindow* top = this->GetTopMostWindow();
    // a key handler inside may release this window
    const zRef<zGuiWindow> self(this);
    // The top window runs this same method first, so its own escape command gets its turn before
    // this one.
    bool handled = top ? top->OnKeyDown(key) : zGuiWidget::OnKeyDown(key);
    if (!self.isvalid())
    {
        return true;
    }
    // an escape nobody inside took runs this window's escape command, innermost first
    if (!handled && EscapeKey == key && !this->escapeCommand.IsEmpty())
    {
        this->RunCommandString(this->escapeCommand);
        handled = true;
    }
    return handled;
}

void zGuiWindow::OnKeyUp(int key)
{
    if (!this->shown)
    {
        return;
    }
    zGuiWindow* top = this->GetTopMostWindow();
    if (top)
    {
        top->OnKeyUp(key);
    }
    else
    {
        zGuiWidget::OnKeyUp(key);
    }
}

void zGuiWindow::OnShow()
{
    zGuiWidget::OnShow();
    this->justShown = true;
}

void zGuiWindow::OnFrame()
{
    zGuiWindow* top = this->GetTopMostWindow();
    // When the old top window was hidden or released, the next one in the stack gets the focus
    // here, one frame later at the latest.
    if (top && !top->HasFocus())
    {
        top->OnObtainFocus();
    }
    const double now = Now();
    if (this->fadeInStart > now)
    {
        // the clock went back: the fade counts as finished
        this->fadeInStart = now - this->fadeInTime;
    }
    if (this->closing)
    {
        // With a clock that went back, the fade-out starts over from now; otherwise the window
        // could hang on until the old time came round again.
        if (now < this->fadeOutStart)
        {
            this->fadeOutStart = now;
        }
        if (now > this->fadeOutStart + this->fadeOutTime)
        {
            // Set before the close command runs, so the command can already read the window as
            // dismissed, and because the window may be gone afterwards.
            this->dismissed = true;
            if (!this->RunCommandString(this->closeCommand))
            {
                // the close command released the window
                return;
            }
        }
    }
    zGuiWidget::OnFrame();
}
