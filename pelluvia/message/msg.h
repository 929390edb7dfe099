#pragma once
//------------------------------------------------------------------------------
//  Message::Msg: the base of every message the framework and the game send.
//
//  A message is a small reference-counted object; its class is known by the
//  address of the class's static Id, which GetId returns. Senders create a
//  message, fill its public fields, hand it to a port's HandleMessage and may
//  read back the fields the handlers filled in: sending is a direct call and
//  every handler has run when it returns.
//
//  Every construction adds one to the statistics value
//  "/sys/var/Msg.CreatedPerFrame" (made by the first message; nothing is
//  counted while no kernel server exists); the application sets it back to 0
//  at every frame start.
//
//  A message class X with base Message::Msg declares
//      FOUNDATION_DECLARE_CLASS(X);
//      MESSAGE_DECLARE_ID;
//  and its source file writes
//      FOUNDATION_IMPLEMENT_CLASS(Message::X, "Message::X", Message::Msg);
//      MESSAGE_IMPLEMENT_ID(Message::X);
//------------------------------------------------------------------------------
#include "foundation/refcounted.h"
#include "message/id.h"

namespace Message
{
class Msg : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Msg);

public:
    static Message::Id Id;

    Msg();

    //--- virtual operations after the root's --------------------------------------
    // the address of the class's own Id; every message class overrides it
    virtual const Message::Id* GetId() const;

    // true when the message is of the class whose Id this is (not of a subclass of it)
    bool CheckId(const Message::Id& id) const;

    // sets "Msg.CreatedPerFrame" back to 0; nothing before the first message was made
    static void ResetCreatedCounter();
};

//------------------------------------------------------------------------------
inline bool Msg::CheckId(const Message::Id& id) const
{
    return this->GetId() == &id;
}
}

// Inside a message class body, after FOUNDATION_DECLARE_CLASS; leaves the access at private.
#define MESSAGE_DECLARE_ID                                                              \
public:                                                                                 \
    static Message::Id Id;                                                              \
    const Message::Id* GetId() const override;                                          \
                                                                                        \
private:

// In the message class's source file.
#define MESSAGE_IMPLEMENT_ID(type)                                                      \
    Message::Id type::Id;                                                               \
    const Message::Id* type::GetId() const                                              \
    {                                                                                   \
        return &type::Id;                                                               \
    }
