#pragma once
//------------------------------------------------------------------------------
//  zEvent: an auto-reset event for handing work between threads.
//
//  Not signalled at creation. One Signal releases one waiting thread (or the
//  next one to wait), after which the event is reset again.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "platform/sys/thread.h"

class zEvent
{
public:
    zEvent();
    ~zEvent();

    zEvent(const zEvent&) = delete;
    zEvent& operator=(const zEvent&) = delete;

    // sets the event
    void Signal();
    // waits without a time limit until the event is set, and resets it
    void Wait();

private:
    platform::Event* wevent;  // owned
};

//------------------------------------------------------------------------------
inline zEvent::zEvent() :
    wevent(platform::CreateAutoResetEvent())
{
    z_assert(this->wevent);
}

inline zEvent::~zEvent()
{
    platform::CloseEvent(this->wevent);
}

inline void zEvent::Signal()
{
    platform::SignalEvent(this->wevent);
}

inline void zEvent::Wait()
{
    platform::WaitEvent(this->wevent);
}
