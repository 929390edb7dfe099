#pragma once
//------------------------------------------------------------------------------
//  UI::EventHandler: the receiver of a window's UI events.
//
//  A message port that accepts UI::Event only; every event it is handed goes
//  to HandleEvent, which the game's windows and states override. A window
//  holds its handler counted; the handler is often the window's owner.
//------------------------------------------------------------------------------
#include "message/port.h"
#include "ui/event.h"

namespace UI
{
class EventHandler : public Message::Port
{
    FOUNDATION_DECLARE_CLASS(EventHandler);

public:
    EventHandler();

    // accepts UI::Event, then the port's own
    void SetupAcceptedMessages() override;
    // fatal for any message but a UI::Event; hands it to HandleEvent
    void HandleMessage(Message::Msg* msg) override;

    //--- virtual operations after the port's ---------------------------------------
    // one event of the window; the base does nothing
    virtual void HandleEvent(Event* event);
};
}
