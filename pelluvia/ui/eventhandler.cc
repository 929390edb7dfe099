/*
 * Narrows a message port to UI events: a message handed in has its id checked, then goes to the
 * virtual HandleEvent, whose base version ignores it.
 */
#include "ui/eventhandler.h"

FOUNDATION_IMPLEMENT_CLASS(UI::EventHandler, "UI::EventHandler", Message::Port);

namespace UI
{
//------------------------------------------------------------------------------
EventHandler::EventHandler()
{
}

//------------------------------------------------------------------------------
void EventHandler::SetupAcceptedMessages()
{
    this->RegisterMessage(Event::Id);
    Message::Port::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void EventHandler::HandleMessage(Message::Msg* msg)
{
    // The static_cast below checks nothing at run time, so the id test must come first.
    z_assert(msg->CheckId(UI::Event::Id));
    this->HandleEvent(static_cast<Event*>(msg));
}

//------------------------------------------------------------------------------
void EventHandler::HandleEvent(Event*)
{
}
}
