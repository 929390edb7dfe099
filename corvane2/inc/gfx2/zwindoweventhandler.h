#pragma once
//------------------------------------------------------------------------------
//  zWindowEventHandler: receives the window's events while it is registered
//  with the window handler (zWindowHandler::AddEventHandler). The window
//  handler holds one counted reference while the handler is registered; the
//  creator keeps its own and releases it after unregistering.
//------------------------------------------------------------------------------
#include "kernel/zrefcounted.h"

class zWindowEvent;

class zWindowEventHandler : public zRefCounted
{
public:
    zWindowEventHandler();
    // a handler must be unregistered before it dies
    ~zWindowEventHandler() override;

    // called by the window handler when it takes / gives up the handler
    virtual void OnRegister();
    virtual void OnUnregister();
    // one event; the handler list must not be changed from here
    virtual void OnEvent(const zWindowEvent& event);

    bool IsRegistered() const { return this->isRegistered; }

private:
    bool isRegistered;
};
