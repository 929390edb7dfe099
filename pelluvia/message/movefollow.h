#pragma once
//------------------------------------------------------------------------------
//  Message::MoveFollow: makes the entity follow another one.
//
//  Nothing in the program sends it. Handled by the actor physics property (sets "Following").
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class MoveFollow : public Msg
{
    FOUNDATION_DECLARE_CLASS(MoveFollow);
    MESSAGE_DECLARE_ID;

public:
    MoveFollow();

    void SetTargetEntityId(int v);
    int GetTargetEntityId() const;
    void SetDistance(float v);
    float GetDistance() const;

    // in: unique id of the entity to follow, stored in "TargetEntityId" (0)
    int targetEntityId;
    // in: follow distance (1.0)
    float distance;
};

//------------------------------------------------------------------------------
inline void MoveFollow::SetTargetEntityId(int v)
{
    this->targetEntityId = v;
}

inline int MoveFollow::GetTargetEntityId() const
{
    return this->targetEntityId;
}

inline void MoveFollow::SetDistance(float v)
{
    this->distance = v;
}

inline float MoveFollow::GetDistance() const
{
    return this->distance;
}
}
