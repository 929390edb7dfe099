#pragma once
//------------------------------------------------------------------------------
//  Message::TransferToLocation: asks an entity to go to an entry point of a
//  location (a level). The transferable property carries it out: the
//  entity stands at the entry's transform, in that level. Recorded under its bare name, "TransferToLocation",
//  and made by that name.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class TransferToLocation : public Msg
{
    FOUNDATION_DECLARE_CLASS(TransferToLocation);
    MESSAGE_DECLARE_ID;

public:
    zString locationName;
    zString entryName;
};
}
FOUNDATION_REGISTER_CLASS(Message::TransferToLocation);
