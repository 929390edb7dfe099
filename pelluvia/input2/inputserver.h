#pragma once
//------------------------------------------------------------------------------
//  Input2::InputServer: the framework's input. It turns the engine window's
//  events (through its window-event handler) and the engine input server's
//  device events into framework input events and offers each to a list of
//  input handlers ordered by priority: lower first, equal priorities in
//  attach order. The framework UI's handler uses 0, so it sees everything
//  before the keyboard, the mouse and the game's handlers, which use 1.
//
//  Captures. A handler that holds the mouse capture alone gets the button,
//  double-click and wheel events; one that holds the keyboard capture alone
//  gets key and character events. Mouse moves and the capture notifications
//  always go down the whole list. Losing the focus and a reset release both
//  captures before the event reaches the list.
//
//  The server owns a keyboard and a mouse handler (priority 1) for game code
//  to poll. The application opens it; the application states call
//  BeginFrame, Trigger and EndFrame once a frame and Reset at every state
//  switch.
//
//  A singleton. Main thread only: the lock count guards the handler list
//  against changes from inside the handlers, not against other threads.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "input2/inputevent.h"
#include "input2/inputhandler.h"
#include "input2/keyboard.h"
#include "input2/mouse.h"
#include "util/zarray.h"
#include "util/zkeyvaluepair.h"

namespace Input2
{
class WindowEventHandler;

class InputServer : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(InputServer);

public:
    // fatal when an input server exists already
    InputServer();
    // closes the server when it is still open
    ~InputServer() override;
    // fatal when none exists
    static InputServer* Instance();
    static bool HasInstance();

    //--- life ------------------------------------------------------------------------
    // registers the window-event handler with the engine's window handler (which must
    // exist), attaches the keyboard and the mouse, runs the script procedure "OnMapInput"
    void Open();
    // removes every handler, drops the captures, unregisters the window-event handler
    void Close();
    bool IsOpen() const;

    //--- handlers (held counted while attached) ---------------------------------------
    // fatal while the list is being walked and for a handler attached already
    void AttachInputHandler(int priority, InputHandler* inputHandler);
    // releases the handler's captures first; fatal while the list is being walked
    void RemoveInputHandler(InputHandler* inputHandler);
    int GetNumInputHandlers() const;
    // the handler at a place of the list, in offering order
    InputHandler* GetInputHandlerAt(int index) const;

    //--- captures ----------------------------------------------------------------------
    // takes the capture from its holder (which is told) and gives it to the handler
    void ObtainMouseCapture(InputHandler* inputHandler);
    // only when the handler holds the capture
    void ReleaseMouseCapture(InputHandler* inputHandler);
    void ObtainKeyboardCapture(InputHandler* inputHandler);
    void ReleaseKeyboardCapture(InputHandler* inputHandler);
    // the holder, or null
    InputHandler* GetMouseCapture() const;
    InputHandler* GetKeyboardCapture() const;

    //--- events --------------------------------------------------------------------------
    // offers the event; false when a handler consumed it. Handlers may post from inside
    // their own calls: such an event is dispatched at once.
    bool PutEvent(const InputEvent& inputEvent);
    // an event that carries nothing but its type
    bool PutEvent(InputEvent::Type type);

    //--- per frame -----------------------------------------------------------------------
    // every handler's OnBeginFrame; fatal inside a frame
    void BeginFrame();
    // the engine's input and GUI frame, the UI's frame, then the frame's raw mouse movement
    void Trigger();
    // every handler's OnEndFrame, then the engine's events of the frame are dropped; fatal
    // outside a frame
    void EndFrame();
    // a Reset event through the handlers (captures and held keys and buttons go), the
    // engine's pending events dropped
    void Reset();
    bool IsInBeginFrame() const;

    //--- the server's own handlers (null while closed) -------------------------------------
    Keyboard* GetKeyboard() const;
    Mouse* GetMouse() const;

private:
    // the capture slot goes from its holder (who is told first) to the handler
    void ObtainCapture(Ptr<InputHandler>& capture, InputHandler* inputHandler);
    // empties the slot when the handler holds it, after telling it
    void ReleaseCapture(Ptr<InputHandler>& capture, InputHandler* inputHandler);
    // sums the relative mouse's axis events of the engine's frame into one RawMouseMove
    void PutRawMouseMove();

    static InputServer* Singleton;

    bool isOpen;
    bool inBeginFrame;
    int inputHandlersLockCount;   // above 0 while the list is being walked
    zArray<zKeyValuePair<int, Ptr<InputHandler>>> inputHandlers;   // by priority, then attach order
    Ptr<InputHandler> mouseCapture;
    Ptr<InputHandler> keyboardCapture;
    Ptr<Keyboard> keyboard;
    Ptr<Mouse> mouse;
    WindowEventHandler* windowEventHandler;   // ours while open (the creator's reference)
};

//------------------------------------------------------------------------------
inline bool InputServer::IsOpen() const
{
    return this->isOpen;
}

inline bool InputServer::IsInBeginFrame() const
{
    return this->inBeginFrame;
}

inline int InputServer::GetNumInputHandlers() const
{
    return this->inputHandlers.Size();
}

inline InputHandler* InputServer::GetMouseCapture() const
{
    return this->mouseCapture.get_unsafe();
}

inline InputHandler* InputServer::GetKeyboardCapture() const
{
    return this->keyboardCapture.get_unsafe();
}

inline Keyboard* InputServer::GetKeyboard() const
{
    return this->keyboard.get_unsafe();
}

inline Mouse* InputServer::GetMouse() const
{
    return this->mouse.get_unsafe();
}
}
