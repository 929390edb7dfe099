#pragma once
//------------------------------------------------------------------------------
//  Message::MoveStop: stops any movement at once.
//
//  Sent by story actions (go-to, follow path, stop, play animation), the game's input, player-
//  character, user-interaction and minigame managers and several game properties. Handled by the
//  actor physics and actor animation properties and the game's actor properties.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class MoveStop : public Msg
{
    FOUNDATION_DECLARE_CLASS(MoveStop);
    MESSAGE_DECLARE_ID;
};
}
