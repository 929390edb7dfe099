#pragma once
//------------------------------------------------------------------------------
//  Message::MoveRotate: turns the entity about the up axis.
//
//  Nothing in the program sends it. Handled by the actor physics property.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class MoveRotate : public Msg
{
    FOUNDATION_DECLARE_CLASS(MoveRotate);
    MESSAGE_DECLARE_ID;

public:
    MoveRotate();

    void SetAngle(float v);
    float GetAngle() const;

    // in: angle (radians) by which to rotate the current facing direction (0)
    float angle;
};

//------------------------------------------------------------------------------
inline void MoveRotate::SetAngle(float v)
{
    this->angle = v;
}

inline float MoveRotate::GetAngle() const
{
    return this->angle;
}
}
