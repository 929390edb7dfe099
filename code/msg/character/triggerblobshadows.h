#pragma once
//------------------------------------------------------------------------------
//  Message::TriggerBlobShadows: switches a character's blob shadow on or off
//  (the location set-up of the camera's view says whether characters cast
//  them). The character's blob-shadow property accepts it. Recorded under its bare name,
//  "TriggerBlobShadows", and made by that name; senders always set the flag.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class TriggerBlobShadows : public Msg
{
    FOUNDATION_DECLARE_CLASS(TriggerBlobShadows);
    MESSAGE_DECLARE_ID;

public:
    bool useBlobShadows = false;
};
}
FOUNDATION_REGISTER_CLASS(Message::TriggerBlobShadows);
