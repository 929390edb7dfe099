#pragma once
//------------------------------------------------------------------------------
//  Message::PlayStepSound: the footsteps that go with a clip start: the clip
//  the character now plays, how long the steps go on after a stop request,
//  and whether it walks (false: it runs).
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class PlayStepSound : public Msg
{
    FOUNDATION_DECLARE_CLASS(PlayStepSound);
    MESSAGE_DECLARE_ID;

public:
    zString animation;
    float stopDelay = 0.0f;
    bool walking = true;
};
}
