#pragma once
//------------------------------------------------------------------------------
//  UI::Event: the message that carries one event of the UI to a window's
//  event handler: the event's name (a button's event name, a control's fixed
//  names) and the element that sent it. Delivery is a direct call through
//  UI::Server::PutEvent and the sender's window; the event holds its sender,
//  so a handler that closes the window leaves the sender alive until the
//  event goes.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "message/msg.h"
#include "ui/element.h"
#include "util/zstring.h"

namespace UI
{
class Event : public Message::Msg
{
    FOUNDATION_DECLARE_CLASS(Event);
    MESSAGE_DECLARE_ID;

public:
    Event();

    void SetEventName(const zString& name);
    const zString& GetEventName() const;
    void SetSender(Element* element);
    Element* GetSender() const;

private:
    zString eventName;
    Ptr<Element> sender;
};

//------------------------------------------------------------------------------
inline void Event::SetEventName(const zString& name)
{
    this->eventName = name;
}

inline const zString& Event::GetEventName() const
{
    return this->eventName;
}

inline void Event::SetSender(Element* element)
{
    this->sender = element;
}

inline Element* Event::GetSender() const
{
    return this->sender.get_unsafe();
}
}
