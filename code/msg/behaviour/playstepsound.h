#pragma once
//------------------------------------------------------------------------------
//  Message::PlayStepSound: the footsteps that go with a clip start.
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
    int value = 0;
};
}
