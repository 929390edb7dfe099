#pragma once
//------------------------------------------------------------------------------
//  Message::Dispatcher: a port that forwards each message it receives to the
//  attached ports that accept the message's id.
//
//  Every game entity owns one, with its properties attached as ports. A
//  message costs one dictionary look-up of its id plus one virtual call per
//  interested port, in attach order; a port that does not accept the id is
//  never called, and an id that no port accepts is dropped without a word.
//  The dispatcher's own accepted set is the union of its ports' sets and
//  never forgets an id.
//
//  The dispatcher holds a reference to every attached port until the port is
//  removed or the dispatcher goes. Ports may not be attached to or removed
//  from a dispatcher while it delivers a message (a handler doing so is an
//  assertion failure); handlers may send further messages, also to the same
//  dispatcher. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "message/port.h"
#include "util/zarray.h"
#include "util/zdictionary.h"

namespace Message
{
class Dispatcher : public Port
{
    FOUNDATION_DECLARE_CLASS(Dispatcher);

public:
    Dispatcher();
    ~Dispatcher() override;

    // passes the message to every attached port that accepts its id, in attach order
    void HandleMessage(Msg* msg) override;

    // the port must be given and not attached already; it is called after the ports attached before it
    void AttachPort(Port* port);
    // the port must be given and attached; it receives nothing afterwards
    void RemovePort(Port* port);
    // the port must be given
    bool HasPort(Port* port) const;

private:
    zArray<Ptr<Port>> ports;                 // attach order
    zArray<zArray<Ptr<Port>>> portArrays;    // per accepted id, the ports that accept it, in attach order
    zDictionary<const Message::Id*, int> idIndex;   // id to its array in portArrays
    int deliveryDepth;                       // HandleMessage calls running on this dispatcher
};
}
