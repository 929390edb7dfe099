#pragma once
//------------------------------------------------------------------------------
//  UI::WindowBase: the small base of the game's windows that are built on the
//  engine GUI rather than on the framework's window. It keeps a title and a
//  reference to its engine window in the engine's object tree; the window is
//  open while that reference is valid, which it stops being by itself when
//  the engine window goes (a dialog that closed itself).
//
//  A derived class makes its engine window in Open; Close releases it, which
//  removes it from the screen. A window must be closed before it goes.
//  Main thread only.
//------------------------------------------------------------------------------
#include "foundation/refcounted.h"
#include "kernel/zref.h"
#include "util/zstring.h"

class zGuiWindow;

namespace UI
{
class WindowBase : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(WindowBase);

public:
    WindowBase();
    // fatal when open ("!this->IsOpen()")
    ~WindowBase() override;

    //--- virtual operations after the root's, in this order -------------------------
    // fatal when open; opens nothing itself
    virtual void Open();
    // fatal when closed; releases the engine window
    virtual void Close();
    // OnTrigger while open
    virtual void Trigger();
    // nothing
    virtual void OnIdle();
    // nothing
    virtual void OnTrigger();

    // the engine window exists
    bool IsOpen() const;
    void SetTitle(const zString& title);
    const zString& GetTitle() const;
    // the engine window while open, else null; owned by the engine's object tree
    zGuiWindow* GetEngineWindow() const;

protected:
    // the window the derived Open made
    void SetEngineWindow(zGuiWindow* w);

private:
    zString title;
    zRef<zGuiWindow> refWindow;
};

//------------------------------------------------------------------------------
inline void WindowBase::SetTitle(const zString& t)
{
    this->title = t;
}

inline const zString& WindowBase::GetTitle() const
{
    return this->title;
}
}
