#pragma once
//------------------------------------------------------------------------------
//  Message::StopStepSound: the footsteps of the last clip stop.
//------------------------------------------------------------------------------
#include "message/msg.h"


namespace Message
{
class StopStepSound : public Msg
{
    FOUNDATION_DECLARE_CLASS(StopStepSound);
    MESSAGE_DECLARE_ID;
};
}
