#pragma once
//------------------------------------------------------------------------------
//  Message::MoveSetVelocity: sets the entity's relative velocity.
//
//  Sent by the set-walking and set-running actions. Handled by the actor physics and actor
//  animation properties.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class MoveSetVelocity : public Msg
{
    FOUNDATION_DECLARE_CLASS(MoveSetVelocity);
    MESSAGE_DECLARE_ID;

public:
    MoveSetVelocity();

    void SetRelVelocity(float v);
    float GetRelVelocity() const;

    // in: relative velocity, stored in "RelVelocity" (1.0)
    float relVelocity;
};

//------------------------------------------------------------------------------
inline void MoveSetVelocity::SetRelVelocity(float v)
{
    this->relVelocity = v;
}

inline float MoveSetVelocity::GetRelVelocity() const
{
    return this->relVelocity;
}
}
