#pragma once
//------------------------------------------------------------------------------
//  Message::GotoPosition: asks a character to walk to a position. The
//  character's behaviour property accepts it and starts the go-to; stopmove
//  stops a walk first, fast runs, additive and keep are handed on with it.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "mathlib/vector3.h"

namespace Message
{
class GotoPosition : public Msg
{
    FOUNDATION_DECLARE_CLASS(GotoPosition);
    MESSAGE_DECLARE_ID;

public:
    vector3 position;
    float distance = 0.5f;
    bool stopmove = true;
    bool fast = false;
    bool additive = false;
    bool keep = true;
};
}
