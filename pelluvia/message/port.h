#pragma once
//------------------------------------------------------------------------------
//  Message::Port: a receiver of messages.
//
//  A port says once, when it is created, which message ids it accepts: its
//  OnCreated runs SetupAcceptedMessages, where a subclass registers each id it
//  handles and then calls its parent's SetupAcceptedMessages. The accepted
//  set is then fixed; a dispatcher indexes ports by it. HandleMessage handles
//  the first id that matches and passes any other message to the parent's
//  HandleMessage. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/refcounted.h"
#include "message/id.h"
#include "message/msg.h"
#include "util/zarray.h"

namespace Message
{
class Port : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Port);

public:
    Port();
    ~Port() override;

    //--- virtual operations after the root's --------------------------------------
    // registers the ids this port accepts; the base accepts nothing
    virtual void SetupAcceptedMessages();
    // handles one message; the base does nothing. The message belongs to the sender.
    virtual void HandleMessage(Msg* msg);

    // adds an id to the accepted set unless it is there already; the set stays sorted by address
    void RegisterMessage(const Message::Id& id);
    // the accepted ids, ascending by address, without duplicates
    const zArray<const Message::Id*>& GetAcceptedMessages() const;
    // true when the id is in the accepted set
    bool AcceptsMessage(const Message::Id& id) const;

protected:
    // runs SetupAcceptedMessages, once, before anybody sees the port
    void OnCreated() override;

private:
    zArray<const Message::Id*> acceptedMessages;
};

//------------------------------------------------------------------------------
inline const zArray<const Message::Id*>& Port::GetAcceptedMessages() const
{
    return this->acceptedMessages;
}
}
