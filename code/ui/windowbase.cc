/*
 * Ties a window's open state to one engine window reference: a derived Open must run the base
 * check before it calls SetEngineWindow, or the check fails on its own new window.
 */
#include "ui/windowbase.h"

#include "gui/zguiwindow.h"
#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(UI::WindowBase, "UI::WindowBase", Foundation::RefCounted);

namespace UI
{
//------------------------------------------------------------------------------
WindowBase::WindowBase() :
    title("NoWindowTitle")
{
}

WindowBase::~WindowBase()
{
    z_assert(!this->IsOpen());
}

//------------------------------------------------------------------------------
bool WindowBase::IsOpen() const
{
    return this->refWindow.isvalid();
}

zGuiWindow* WindowBase::GetEngineWindow() const
{
    return this->refWindow.get_unsafe();
}

void WindowBase::SetEngineWindow(zGuiWindow* w)
{
    this->refWindow.set(w);
}

//------------------------------------------------------------------------------
void WindowBase::Open()
{
    z_assert(!this->IsOpen());
}

void WindowBase::Close()
{
    z_assert(this->IsOpen());
    zGuiWindow* w = this->refWindow.get();
    // The reference is cleared before the release, so IsOpen already answers false while Release
    // runs; w keeps the pointer for that call.
    this->refWindow.set(nullptr);
    w->Release();
}

//------------------------------------------------------------------------------
void WindowBase::Trigger()
{
    // An engine window that went by itself makes this a silent no-op, whereas Close would stop on
    // its assert.
    if (this->IsOpen())
    {
        this->OnTrigger();
    }
}

void WindowBase::OnIdle()
{
}

void WindowBase::OnTrigger()
{
}
}
