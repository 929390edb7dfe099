#pragma once
//------------------------------------------------------------------------------
//  Message::MoveDirection: moves the entity in a direction.
//
//  Sent by the actor physics property. Handled by the actor physics property (velocity = direction
//  scaled by "RelVelocity" and "MaxVelocity"; sets "Moving"), the actor animation and simple camera
//  properties.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "mathlib/vector3.h"

namespace Message
{
class MoveDirection : public Msg
{
    FOUNDATION_DECLARE_CLASS(MoveDirection);
    MESSAGE_DECLARE_ID;

public:
    MoveDirection();

    void SetDirection(const vector3& v);
    const vector3& GetDirection() const;
    void SetCamRelative(bool v);
    bool GetCamRelative() const;
    void SetFactor(float v);
    float GetFactor() const;

    // in: direction (1, 0, 0)
    vector3 direction;
    // in: the direction is relative to the current camera (false)
    bool camRelative;
    // in: time or speed factor passed with the velocity to the physics entity (1.0)
    float factor;
};

//------------------------------------------------------------------------------
inline void MoveDirection::SetDirection(const vector3& v)
{
    this->direction = v;
}

inline const vector3& MoveDirection::GetDirection() const
{
    return this->direction;
}

inline void MoveDirection::SetCamRelative(bool v)
{
    this->camRelative = v;
}

inline bool MoveDirection::GetCamRelative() const
{
    return this->camRelative;
}

inline void MoveDirection::SetFactor(float v)
{
    this->factor = v;
}

inline float MoveDirection::GetFactor() const
{
    return this->factor;
}
}
