/*
 * Passes input events to a list of handlers sorted by priority, with at most one holder each for
 * mouse and keyboard capture. PutEvent is the single way in: it tries the capture holders first,
 * then walks the list until a handler returns false. A frame runs BeginFrame, Trigger, EndFrame;
 * Trigger turns the engine's relative mouse movement into one event, and EndFrame empties the
 * engine's event list. A lock count, raised during every walk over the handlers that notifies them
 * of frames or events, forbids attaching and removing meanwhile.
 */
#include "input2/inputserver.h"

#include "foundation/server.h"
#include "gfx2/zwindowhandler.h"
#include "gui/zguiserver.h"
#include "input/zinputevent.h"
#include "input/zinputserver.h"
#include "input2/windoweventhandler.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "script/zscriptserver.h"
#include "ui/server.h"

FOUNDATION_IMPLEMENT_CLASS(Input2::InputServer, "Input2::InputServer", Foundation::RefCounted);

namespace Input2
{
InputServer* InputServer::Singleton = 0;

namespace
{
// The engine's relative mouse 0 and the axes its movement comes on.
const int RelMouseDeviceId = zInputEvent::RelMouse;
// These are compared with the axis index of the engine's events, so they must keep the engine's
// numbering. Each direction has its own axis.
enum
{
    MinusX = 0,
    PlusX = 1,
    MinusY = 2,
    PlusY = 3,
};

//------------------------------------------------------------------------------
//  Calls a procedure of the start-up script through the Foundation server,
//  which logs a failing one loudly and goes on. Without an open Foundation
//  server (the input server on an engine set up by hand) the engine's script
//  server is found where the engine keeps it.
//------------------------------------------------------------------------------
void RunScriptProcedure(const char* name)
{
    // Returning from this branch keeps the procedure from being run a second time through the
    // engine's script server below.
    if (Foundation::Server::HasInstance() && Foundation::Server::Instance()->IsOpen())
    {
        Foundation::Server::Instance()->RunScriptHook(name, false);
        return;
    }
    zKernelServer* kernel = zKernelServer::Instance();
    // Without a kernel server the lookup is skipped, and both cases end in the log message instead
    // of a failure.
    zScriptServer* script = kernel ? static_cast<zScriptServer*>(kernel->Lookup("/sys/servers/script")) : nullptr;
    if (!script)
    {
        LogPrintf("Input2::InputServer: no script server to run '%s'\n", name);
        return;
    }
    zString result;
    script->Run(name, result);
}
}

//------------------------------------------------------------------------------
InputServer::InputServer() :
    isOpen(false),
    inBeginFrame(false),
    inputHandlersLockCount(0),
    inputHandlers(0, 8),
    windowEventHandler(nullptr)
{
    // Only one input server may exist at a time; a second one stops here.
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
InputServer::~InputServer()
{
    // Closing comes before the singleton is cleared, so handlers told of their removal can still
    // reach the server through Instance.
    if (this->isOpen)
    {
        this->Close();
    }
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
InputServer* InputServer::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool InputServer::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void InputServer::Open()
{
    z_assert(!this->isOpen);
    z_assert(!this->inBeginFrame);
    this->isOpen = true;

    this->windowEventHandler = new WindowEventHandler;
    // The pointer is kept as well, because Close needs it to unregister the same object and to
    // give back its count.
    zWindowHandler::Instance()->AddEventHandler(this->windowEventHandler);

    // Both devices get priority 1, so attach order decides: the keyboard handler is offered events
    // before the mouse handler. A handler attached later with priority 0 goes ahead of both, one
    // with priority 1 behind both.
    this->keyboard = Keyboard::Create();
    this->AttachInputHandler(1, this->keyboard.get());
    this->mouse = Mouse::Create();
    this->AttachInputHandler(1, this->mouse.get());

    // the script binds the engine's input states; what it returns does not matter here
    RunScriptProcedure("OnMapInput");
}

//------------------------------------------------------------------------------
void InputServer::Close()
{
    z_assert(this->IsOpen());
    // Handlers must hear of the removal before the list is cleared: clearing may drop the last
    // count, and a handler's destructor asserts that it is no longer attached.
    for (int i = 0; i < this->inputHandlers.Size(); i++)
    {
        this->inputHandlers[i].Value()->OnRemove();
    }
    this->inputHandlers.Clear();
    this->mouseCapture = nullptr;
    this->keyboardCapture = nullptr;
    this->keyboard = nullptr;
    this->mouse = nullptr;

    // Unregistered first, then released, so the window handler is not left with an object whose
    // count this server has given up.
    zWindowHandler::Instance()->RemoveEventHandler(this->windowEventHandler);
    this->windowEventHandler->Release();
    this->windowEventHandler = nullptr;
    this->isOpen = false;
}

//------------------------------------------------------------------------------
//  Inserted behind every handler of the same or a lower priority: the list
//  stays ordered by priority and, within one, by attach order.
//------------------------------------------------------------------------------
void InputServer::AttachInputHandler(int priority, InputHandler* inputHandler)
{
    // An insertion during a walk would shift the indices the loop is using, so handlers cannot be
    // attached from inside OnEvent, OnBeginFrame or OnEndFrame.
    z_assert(0 == this->inputHandlersLockCount);
    z_assert(0 != inputHandler);
    // With priorities 1, 1, 5 in the list, a new 1 ends at index 2, a new 0 stays at 0 and a new 9
    // goes to 3.
    int index = 0;
    for (int i = 0; i < this->inputHandlers.Size(); i++)
    {
        // Attaching the same handler twice is fatal, so RemoveInputHandler can stop at its first
        // match.
        z_assert(inputHandler != this->inputHandlers[i].Value());
        if (this->inputHandlers[i].Key() <= priority)
        {
            index = i + 1;
        }
    }
    this->inputHandlers.Insert(index, zKeyValuePair<int, Ptr<InputHandler>>(priority, inputHandler));
    inputHandler->OnAttach();
}

//------------------------------------------------------------------------------
void InputServer::RemoveInputHandler(InputHandler* inputHandler)
{
    z_assert(0 == this->inputHandlersLockCount);
    // the list may hold the last count of the handler
    Ptr<InputHandler> keep(inputHandler);
    // Captures go first, so the handler gets OnReleaseCapture while it is still attached and
    // OnRemove after that.
    if (this->mouseCapture == inputHandler)
    {
        this->ReleaseMouseCapture(inputHandler);
    }
    if (this->keyboardCapture == inputHandler)
    {
        this->ReleaseKeyboardCapture(inputHandler);
    }
    // A handler that is not in the list is passed over without an error.
    for (int i = 0; i < this->inputHandlers.Size(); i++)
    {
        if (this->inputHandlers[i].Value() == inputHandler)
        {
            inputHandler->OnRemove();
            this->inputHandlers.Erase(i);
            break;
        }
    }
}

//------------------------------------------------------------------------------
InputHandler* InputServer::GetInputHandlerAt(int index) const
{
    // The caller gets a plain pointer without a count of its own, and the index must lie within
    // the list.
    return this->inputHandlers[index].Value().get_unsafe();
}

//------------------------------------------------------------------------------
void InputServer::ObtainMouseCapture(InputHandler* inputHandler)
{
    this->ObtainCapture(this->mouseCapture, inputHandler);
}

//------------------------------------------------------------------------------
void InputServer::ReleaseMouseCapture(InputHandler* inputHandler)
{
    this->ReleaseCapture(this->mouseCapture, inputHandler);
}

//------------------------------------------------------------------------------
void InputServer::ObtainKeyboardCapture(InputHandler* inputHandler)
{
    this->ObtainCapture(this->keyboardCapture, inputHandler);
}

//------------------------------------------------------------------------------
void InputServer::ReleaseKeyboardCapture(InputHandler* inputHandler)
{
    this->ReleaseCapture(this->keyboardCapture, inputHandler);
}

//------------------------------------------------------------------------------
void InputServer::ObtainCapture(Ptr<InputHandler>& capture, InputHandler* inputHandler)
{
    z_assert(0 != inputHandler);
    // The former holder is told of its loss before the new one is told of its gain. A handler that
    // asks again for a capture it already holds gets both calls, release and then obtain.
    if (capture.isvalid())
    {
        this->ReleaseCapture(capture, capture.get());
    }
    // Stored before the notification, so the handler is already the holder when OnObtainCapture
    // runs.
    capture = inputHandler;
    inputHandler->OnObtainCapture();
}

//------------------------------------------------------------------------------
//  The holder hears of the loss while it still holds the capture, so the
//  notification it posts from there is one it may see itself.
//------------------------------------------------------------------------------
void InputServer::ReleaseCapture(Ptr<InputHandler>& capture, InputHandler* inputHandler)
{
    // A release by a handler that is not the holder does nothing, so it cannot take the capture
    // from another one.
    if (capture.isvalid() && capture == inputHandler)
    {
        // This extra count keeps the holder alive if its own notification replaces or clears the
        // capture.
        Ptr<InputHandler> holder = capture;
        holder->OnReleaseCapture();
        // a handler that took the capture from inside the notification keeps it
        if (capture == holder)
        {
            capture = nullptr;
        }
    }
}

//------------------------------------------------------------------------------
bool InputServer::PutEvent(const InputEvent& inputEvent)
{
    const InputEvent::Type type = inputEvent.GetType();
    const bool releasesCaptures = (type == InputEvent::AppLoseFocus || type == InputEvent::Reset);

    // The test relies on the order of the Type values: 9 to 13, buttons and wheel, go to the
    // holder alone. MouseMove (7) and RawMouseMove (8) lie outside, so moves still reach the whole
    // list during a capture.
    if (this->mouseCapture.isvalid())
    {
        if (releasesCaptures)
        {
            // There is no return here: after the release the event goes on to the keyboard check
            // and then to the handlers.
            this->ReleaseMouseCapture(this->mouseCapture.get());
        }
        else if (type >= InputEvent::MouseButtonDown && type <= InputEvent::MouseWheelBackward)
        {
            // The local count keeps the handler alive when it gives up the capture inside OnEvent.
            // Its answer is returned as the result of the whole call.
            Ptr<InputHandler> holder = this->mouseCapture;
            return holder->OnEvent(inputEvent);
        }
    }
    if (this->keyboardCapture.isvalid())
    {
        if (releasesCaptures)
        {
            this->ReleaseKeyboardCapture(this->keyboardCapture.get());
        }
        else if (type >= InputEvent::KeyDown && type <= InputEvent::Character)
        {
            // Types 4 to 6, the key and character events, end here in the same way.
            Ptr<InputHandler> holder = this->keyboardCapture;
            return holder->OnEvent(inputEvent);
        }
    }

    bool passedOn = true;
    // A count rather than a flag, because a handler may post another event from OnEvent; the inner
    // walk must not unlock the outer one.
    this->inputHandlersLockCount++;
    for (int i = 0; passedOn && i < this->inputHandlers.Size(); i++)
    {
        passedOn = this->inputHandlers[i].Value()->OnEvent(inputEvent);
    }
    this->inputHandlersLockCount--;
    // True means that no handler consumed the event, which includes an empty list.
    return passedOn;
}

//------------------------------------------------------------------------------
bool InputServer::PutEvent(InputEvent::Type type)
{
    InputEvent inputEvent;
    inputEvent.SetType(type);
    return this->PutEvent(inputEvent);
}

//------------------------------------------------------------------------------
void InputServer::BeginFrame()
{
    z_assert(!this->inBeginFrame);
    this->inBeginFrame = true;
    this->inputHandlersLockCount++;
    for (int i = 0; i < this->inputHandlers.Size(); i++)
    {
        this->inputHandlers[i].Value()->OnBeginFrame();
    }
    this->inputHandlersLockCount--;
}

//------------------------------------------------------------------------------
//  The window's events of the frame were posted already, during the message
//  pump of the graphics server's trigger.
//------------------------------------------------------------------------------
void InputServer::Trigger()
{
    // The engine's input server runs first, then the two user interfaces if they are open. The raw
    // mouse move comes last and reads the engine's event list, which stays filled until EndFrame
    // flushes it.
    zInputServer::Instance()->Trigger();

    zGuiServer* gui = zGuiServer::InstanceOrNull();
    if (gui && gui->IsOpen())
    {
        gui->Trigger();
    }
    if (UI::Server::HasInstance() && UI::Server::Instance()->IsOpen())
    {
        UI::Server::Instance()->Trigger();
    }

    this->PutRawMouseMove();
}

//------------------------------------------------------------------------------
void InputServer::PutRawMouseMove()
{
    const zInputServer* engineInput = zInputServer::Instance();
    vector2 movement(0.0f, 0.0f);
    bool moved = false;
    for (zInputEvent* e = engineInput->FirstEvent(); e; e = engineInput->NextEvent(e))
    {
        if (e->GetDeviceId() != RelMouseDeviceId || e->GetType() != zInputEvent::AxisMove)
        {
            continue;
        }
        // Set by any axis event of this mouse, so movements that cancel out still post an event,
        // with a sum of zero.
        moved = true;
        // Minus axes are subtracted: PlusX 3, MinusX 1 and PlusX 2 give an x of 4.
        switch (e->GetIndex())
        {
            case MinusX: movement.x -= e->GetAxisValue(); break;
            case PlusX: movement.x += e->GetAxisValue(); break;
            case MinusY: movement.y -= e->GetAxisValue(); break;
            case PlusY: movement.y += e->GetAxisValue(); break;
            default: break;
        }
    }
    if (moved)
    {
        InputEvent inputEvent;
        inputEvent.SetType(InputEvent::RawMouseMove);
        inputEvent.SetAbsMousePos(movement);
        this->PutEvent(inputEvent);
    }
}

//------------------------------------------------------------------------------
void InputServer::EndFrame()
{
    z_assert(this->inBeginFrame);
    this->inputHandlersLockCount++;
    for (int i = 0; i < this->inputHandlers.Size(); i++)
    {
        this->inputHandlers[i].Value()->OnEndFrame();
    }
    this->inputHandlersLockCount--;
    // Flushed after the handlers' OnEndFrame, so they can still look at the frame's engine events
    // there.
    zInputServer::Instance()->FlushEvents();
    this->inBeginFrame = false;
}

//------------------------------------------------------------------------------
void InputServer::Reset()
{
    // PutEvent already releases both captures for this type before it offers the event to the
    // handlers.
    this->PutEvent(InputEvent::Reset);
    zInputServer::Instance()->FlushEvents();
    // A handler may have taken a capture again while it handled the reset event, so both are
    // checked once more.
    if (this->mouseCapture.isvalid())
    {
        this->ReleaseMouseCapture(this->mouseCapture.get());
    }
    if (this->keyboardCapture.isvalid())
    {
        this->ReleaseKeyboardCapture(this->keyboardCapture.get());
    }
}
}
