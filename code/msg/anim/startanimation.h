#pragma once
//------------------------------------------------------------------------------
//  StartAnimation: a request to play an animation on an entity, with a time
//  offset, an overlay switch, a fade time (negative: the animation table's)
//  and a random value for the table's weighted pick. Kept for data that names
//  it: nothing in the game sends or handles it. Registered under its bare
//  name.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class StartAnimation : public Msg
{
    FOUNDATION_DECLARE_CLASS(StartAnimation);
    MESSAGE_DECLARE_ID;

public:
    zString animation;
    double timeOffset = 0.0;
    bool overlay = false;
    float fadeTime = -1.0f;
    float randomValue = 0.0f;
};
}
FOUNDATION_REGISTER_CLASS(Message::StartAnimation);
