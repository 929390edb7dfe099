#pragma once
//------------------------------------------------------------------------------
//  UI::Server: the centre of the framework's window-based UI.
//
//  It keeps the open windows in the order they opened, the modal window and
//  the mouse position; it receives every framework input event through its
//  input handler, attached to the input server with priority 0 so the UI
//  sees each event before the game, and decides whether the game sees it;
//  it runs the windows once a frame and renders them.
//
//  A button pressed over a UI window or over the engine's own GUI is the
//  UI's: the UI takes the mouse and keyboard capture until the next button
//  release, so a drag that ends over the 3D view never reaches the game.
//
//  An element with the focus gets every input event before the modal window
//  and the windows, and keeps the capture while it has the focus; a button
//  release still ends the capture.
//
//  Element nodes live in the UI camera's fixed orthographic view space: x
//  from -2 to 2, y from about -1.5 to 1.5 (up), reached from the screen by
//  ScreenToView. Tooltips stay up only while some control asks for them
//  every frame.
//
//  Windows may open and close windows from their frame: a closed window's
//  entry only becomes null, and the list is compacted after the frame.
//
//  A singleton created by the application; open after the engine GUI.
//  Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "input2/inputevent.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector2.h"
#include "mathlib/vector3.h"
#include "ui/element.h"
#include "ui/factorymanager.h"
#include "ui/guiinputhandler.h"
#include "ui/tooltip.h"
#include "ui/window.h"
#include "util/zarray.h"

namespace UI
{
class Server : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Server);

public:
    // fatal when a UI server exists already
    Server();
    // closes the server when it is still open
    ~Server() override;
    // fatal when none exists
    static Server* Instance();
    static bool HasInstance();

    //--- life ---------------------------------------------------------------------------
    // attaches the UI's input handler to the input server (which must exist) with priority 0
    bool Open();
    // closes every open window, removes the input handler (its captures go with it)
    void Close();
    bool IsOpen() const;

    //--- per frame ---------------------------------------------------------------------
    // every window's frame (those opened during it wait for the next), then compaction; when
    // the windows under a resting mouse have gone since the last frame (and no press over them
    // holds the capture), a move to where it rests for the game's mouse readers, which the
    // windows kept the mouse's moves from
    void Trigger();
    // every window's render
    void Render();
    // the debug boxes of every open window's elements
    void RenderDebug();

    //--- windows (called by UI::Window) --------------------------------------------------
    // fatal for null or a window attached already
    void AttachWindow(Window* window);
    // nulls the window's entry; fatal for null
    void RemoveWindow(Window* window);
    // the most recently opened window still open, or null
    Window* GetTopWindow() const;
    // null clears; a change is a change of the window taking the mouse (UpdateMouseOver)
    void SetModalWindow(Window* window);
    Window* GetModalWindow() const;
    int GetNumWindowEntries() const;
    // the window of the entry (0 to GetNumWindowEntries() - 1, in open order), null where a
    // window closed since the last Trigger; null for an index out of range
    Window* GetWindowEntry(int index) const;

    //--- input ---------------------------------------------------------------------------
    // one event from the input handler; true lets the game see it
    bool HandleInput(const Input2::InputEvent& inputEvent);
    // the mouse lies over an open UI window
    bool IsMouseOverGui() const;
    // the windows that take the mouse changed (a modal window came or went, a window was
    // hidden or shown): each window's elements light what lies under the mouse where it
    // stands now, those of a window that does not take it nothing, with no move needed. A
    // move only reaches the windows taking the mouse, so without this a button stays lit
    // under a window opened over it, and after it closed until the mouse moves.
    void UpdateMouseOver();
    // the last mouse position, 0 to 1 of the screen, and in display pixels
    const vector2& GetMousePos() const;
    const vector2& GetMousePixelPos() const;
    // null while closed
    GuiInputHandler* GetInputHandler() const;

    //--- events and focus ------------------------------------------------------------------
    // to the sender's window; fatal for null
    void PutEvent(Event* guiEvent);
    // the old focus loses it (and its capture); with gain the element takes it and the
    // capture; fatal for null
    void SetFocus(Element* element, bool gain);
    Element* GetFocusElement() const;

    //--- view space ------------------------------------------------------------------------
    // a position 0 to 1 of the screen (y down) in the UI's view space (y up), z 0
    vector3 ScreenToView(const vector2& screenPos) const;
    const matrix44& GetProjection() const;

    //--- tooltips --------------------------------------------------------------------------
    // shows the text for this frame, through the tooltip element or else the engine GUI; a
    // different text while shown hides first and fades in again
    void ShowToolTip(const zString& text);
    // the tooltip element hides when it is shown
    void HideToolTip();
    // the UI's own tooltip (null: the engine GUI's); a shown one is cancelled first
    void SetToolTipElement(Tooltip* tooltip);
    Tooltip* GetToolTipElement() const;
    // a tooltip element is held, visible and shown
    bool IsToolTipShown() const;
    // forgets this frame's request, then hides
    void CancelToolTip();
    // some control asked for a tooltip since the last Render
    bool IsToolTipShownThisFrame() const;
    void SetToolTipsEnabled(bool b);
    bool AreToolTipsEnabled() const;
    void SetToolTipFading(bool b);
    bool IsToolTipFading() const;
    void SetToolTipFadeTime(double t);
    double GetToolTipFadeTime() const;

    //--- time, written by the GUI time source ----------------------------------------------
    void SetTime(double t);
    double GetTime() const;
    void SetFrameTime(double t);
    double GetFrameTime() const;

    //--- the reference display the UI is laid out for ----------------------------------------
    // the text renderer scales font heights by (display height / reference height)
    void SetDisplaySize(int width, int height);
    int GetDisplayWidth() const;
    int GetDisplayHeight() const;

private:
    // the move Trigger hands the game once the windows under a resting mouse have gone
    void TellWhereTheMouseRests();
    static Server* Singleton;

    bool isOpen;
    double time;
    double frameTime;
    int displayWidth;
    int displayHeight;
    Ptr<FactoryManager> factoryManager;
    zArray<Ptr<Window>> windows;   // open order; null where a window closed since the last Trigger
    Ptr<Window> modalWindow;
    Ptr<Element> focusElement;
    matrix44 projection;
    matrix44 invProjection;
    bool toolTipShownThisFrame;
    Ptr<Tooltip> toolTipElement;
    bool toolTipsEnabled;
    bool toolTipFading;
    double toolTipFadeTime;
    Ptr<GuiInputHandler> inputHandler;
    vector2 mousePos;
    vector2 mousePixelPos;
    // a window lay under the mouse at the last frame's end
    bool mouseWasOverGui;
};

//------------------------------------------------------------------------------
inline bool Server::IsOpen() const
{
    return this->isOpen;
}

inline Window* Server::GetModalWindow() const
{
    return this->modalWindow.get_unsafe();
}

inline int Server::GetNumWindowEntries() const
{
    return this->windows.Size();
}

inline Window* Server::GetWindowEntry(int index) const
{
    return ((index >= 0) && (index < this->windows.Size())) ? this->windows[index].get_unsafe() : nullptr;
}

inline const vector2& Server::GetMousePos() const
{
    return this->mousePos;
}

inline const vector2& Server::GetMousePixelPos() const
{
    return this->mousePixelPos;
}

inline GuiInputHandler* Server::GetInputHandler() const
{
    return this->inputHandler.get_unsafe();
}

inline Element* Server::GetFocusElement() const
{
    return this->focusElement.get_unsafe();
}

inline const matrix44& Server::GetProjection() const
{
    return this->projection;
}

inline Tooltip* Server::GetToolTipElement() const
{
    return this->toolTipElement.get_unsafe();
}

inline bool Server::IsToolTipShownThisFrame() const
{
    return this->toolTipShownThisFrame;
}

inline void Server::SetToolTipsEnabled(bool b)
{
    this->toolTipsEnabled = b;
}

inline bool Server::AreToolTipsEnabled() const
{
    return this->toolTipsEnabled;
}

inline void Server::SetToolTipFading(bool b)
{
    this->toolTipFading = b;
}

inline bool Server::IsToolTipFading() const
{
    return this->toolTipFading;
}

inline void Server::SetToolTipFadeTime(double t)
{
    this->toolTipFadeTime = t;
}

inline double Server::GetToolTipFadeTime() const
{
    return this->toolTipFadeTime;
}

inline void Server::SetTime(double t)
{
    this->time = t;
}

inline double Server::GetTime() const
{
    return this->time;
}

inline void Server::SetFrameTime(double t)
{
    this->frameTime = t;
}

inline double Server::GetFrameTime() const
{
    return this->frameTime;
}

inline int Server::GetDisplayWidth() const
{
    return this->displayWidth;
}

inline int Server::GetDisplayHeight() const
{
    return this->displayHeight;
}
}
