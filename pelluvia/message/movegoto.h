#pragma once
//------------------------------------------------------------------------------
//  Message::MoveGoto: walks the entity to a target position.
//
//  Sent by the go-to and follow-path actions, the point-and-click input property, the actor physics
//  property. Handled by the actor physics property: stops, plans a navigation path to the target
//  and sets the attribute "Moving".
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "mathlib/vector3.h"

namespace Message
{
class MoveGoto : public Msg
{
    FOUNDATION_DECLARE_CLASS(MoveGoto);
    MESSAGE_DECLARE_ID;

public:
    MoveGoto();

    void SetPosition(const vector3& v);
    const vector3& GetPosition() const;
    void SetDistance(float v);
    float GetDistance() const;

    // in: target position (0, 0, 0)
    vector3 position;
    // in: distance at which the target counts as reached (0.5)
    float distance;
};

//------------------------------------------------------------------------------
inline void MoveGoto::SetPosition(const vector3& v)
{
    this->position = v;
}

inline const vector3& MoveGoto::GetPosition() const
{
    return this->position;
}

inline void MoveGoto::SetDistance(float v)
{
    this->distance = v;
}

inline float MoveGoto::GetDistance() const
{
    return this->distance;
}
}
