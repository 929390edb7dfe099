#pragma once
//------------------------------------------------------------------------------
//  UI::Window: one screen of the framework UI, built from a GUI resource.
//
//  A window names its resource ("gui/progressbar" loads the object script
//  "gfxlib:gui/progressbar.z2"), loads it when it opens and gives it back
//  when it closes. While open it is attached to the UI server, which runs
//  its frame, renders it and offers it the input; while open, shown and
//  modal it is the server's modal window and alone gets the input. The
//  events of its elements go to its event handler, when it has one.
//
//  The loaded scene tree lives below "/res/gui" under its resource name
//  (numbered when another window holds that one): every window loads its
//  own while open, so copies of one resource never share nodes. Each
//  opening loads it again and builds a fresh element tree on a UI::Canvas
//  from it, with the defaults read again from the resource. Created by the factory; the
//  game's windows derive from it. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "input2/inputevent.h"
#include "kernel/zref.h"
#include "kernel/zroot.h"
#include "mathlib/vector2.h"
#include "ui/canvas.h"
#include "ui/event.h"
#include "ui/eventhandler.h"
#include "util/zstring.h"

namespace UI
{
class Window : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Window);

public:
    Window();
    // fatal while open; a resource still held is given back
    ~Window() override;

    //--- virtual operations after the root's, in this order -------------------------
    // loads the GUI resource unless one is held; a missing script is logged
    virtual void LoadResource();
    // fatal when open or without a resource name; attaches to the server, loads and
    // builds the element tree
    virtual void Open();
    // destroys the element tree and detaches when open; gives a held resource back in
    // every case
    virtual void Close();
    // hides an open window; the window stays open and attached
    virtual void Hide();
    // opens the window first when it is closed; shows a hidden one
    virtual void Show();
    // hands the event to the event handler; dropped without one
    virtual void OnEvent(Event* e);
    // per frame, while open: the elements' frame
    virtual void OnFrame();
    virtual void OnRender();
    // the position (0 to 1 of the screen) lies over the shown window's elements
    virtual bool Inside(const vector2& pos);
    // one input event for the elements; true when one used it
    virtual bool HandleInput(const Input2::InputEvent& inputEvent);

    // the mouse stands at the position and the window takes it (reachable) or not: its
    // elements light what lies under it only when reachable and shown
    void UpdateMouseOver(const vector2& pos, bool reachable);

    //--- settings -----------------------------------------------------------------------
    void SetResourceName(const zString& name);
    const zString& GetResourceName() const;
    // the handler, held counted; fatal for null
    void SetEventHandler(EventHandler* h);
    EventHandler* GetEventHandler() const;
    // an open window follows the flag at once as the server's modal window
    void SetModal(bool b);
    bool IsModal() const;
    // only the canvas's direct children count for Inside: the background lets clicks through
    void SetChildrenOnlyHitTest(bool b);
    bool GetChildrenOnlyHitTest() const;

    bool IsOpen() const;
    // open and not hidden
    bool IsShown() const;
    // the root of the loaded resource, or null
    zRoot* GetResourceNode() const;
    // the root element while open, else null
    Canvas* GetCanvas() const;

protected:
    void UnloadResource();

    zString resName;
    Ptr<Canvas> canvas;
    Ptr<EventHandler> eventHandler;
    zRef<zRoot> refResource;   // the loaded tree below "/res/gui"; one count is ours
    bool isOpen;
    bool hidden;
    bool modal;
    bool childrenOnlyHitTest;
};

//------------------------------------------------------------------------------
inline const zString& Window::GetResourceName() const
{
    return this->resName;
}

inline EventHandler* Window::GetEventHandler() const
{
    return this->eventHandler.get_unsafe();
}

inline bool Window::IsModal() const
{
    return this->modal;
}

inline void Window::SetChildrenOnlyHitTest(bool b)
{
    this->childrenOnlyHitTest = b;
}

inline bool Window::GetChildrenOnlyHitTest() const
{
    return this->childrenOnlyHitTest;
}

inline Canvas* Window::GetCanvas() const
{
    return this->canvas.get_unsafe();
}

inline bool Window::IsOpen() const
{
    return this->isOpen;
}

inline bool Window::IsShown() const
{
    return this->isOpen && !this->hidden;
}

inline zRoot* Window::GetResourceNode() const
{
    return this->refResource.get_unsafe();
}
}
