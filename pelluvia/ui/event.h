#pragma once
//------------------------------------------------------------------------------
//  UI::Event: the message that carries one event of the UI to a window's
//  event handler, named by the event ("a button's event name", a control's
//  fixed names). Delivery is a direct call (UI::EventHandler).
//------------------------------------------------------------------------------
#include "message/msg.h"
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

private:
    zString eventName;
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
}
