#pragma once
//------------------------------------------------------------------------------
//  Message::TransferToMarker: asks an entity to stand where a marker entity
//  stands, in the marker's level. The transferable property carries it out;
//  it starts no change of location. Recorded under its bare name,
//  "TransferToMarker", and made by that name.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "message/msg.h"

namespace Message
{
class TransferToMarker : public Msg
{
    FOUNDATION_DECLARE_CLASS(TransferToMarker);
    MESSAGE_DECLARE_ID;

public:
    // held for the message's life
    Ptr<Game::Entity> marker;
};
}
FOUNDATION_REGISTER_CLASS(Message::TransferToMarker);
