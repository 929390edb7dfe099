#pragma once
//------------------------------------------------------------------------------
//  Input2::InputHandler: a receiver of framework input events.
//
//  Handlers are attached to the input server with a priority and are offered
//  every event in priority order (lower first); returning false from OnEvent
//  hides the event from the handlers after this one. A handler may take the
//  mouse or the keyboard capture through the input server; while it holds
//  one, that device's events go to it alone. The server tells the handler
//  about attaching, removal, frames and captures through the On* calls; the
//  handler itself never sets its flags.
//
//  Main thread only.
//------------------------------------------------------------------------------
#include "foundation/refcounted.h"
#include "input2/inputevent.h"

namespace Input2
{
class InputHandler : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(InputHandler);

public:
    InputHandler();
    // fatal while still attached: the server holds its handlers counted
    ~InputHandler() override;

    //--- virtual operations after the root's --------------------------------------
    // asks the input server for this handler's captures; the base asks for none
    virtual void BeginCapture();
    // gives the captures back; the base holds none
    virtual void EndCapture();
    // the server attached the handler; fatal when it is attached already
    virtual void OnAttach();
    // the server removed the handler; fatal when it is not attached
    virtual void OnRemove();
    // start and end of the input frame
    virtual void OnBeginFrame();
    virtual void OnEndFrame();
    // the handler obtained / lost a capture
    virtual void OnObtainCapture();
    virtual void OnReleaseCapture();
    // one event; true lets it go on to the next handler, false consumes it
    virtual bool OnEvent(const InputEvent& inputEvent);

    bool IsAttached() const;
    bool HasCapture() const;

private:
    bool isAttached;
    bool hasCapture;
};

//------------------------------------------------------------------------------
inline bool InputHandler::IsAttached() const
{
    return this->isAttached;
}

inline bool InputHandler::HasCapture() const
{
    return this->hasCapture;
}
}
