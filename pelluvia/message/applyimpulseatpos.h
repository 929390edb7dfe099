#pragma once
//------------------------------------------------------------------------------
//  Message::ApplyImpulseAtPos: applies an impulse to the entity's physics at a world position.
//
//  Nothing in the program sends it. Handled by the physics property.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "mathlib/vector3.h"

namespace Message
{
class ApplyImpulseAtPos : public Msg
{
    FOUNDATION_DECLARE_CLASS(ApplyImpulseAtPos);
    MESSAGE_DECLARE_ID;

public:
    ApplyImpulseAtPos();

    void SetImpulse(const vector3& v);
    const vector3& GetImpulse() const;
    void SetPosition(const vector3& v);
    const vector3& GetPosition() const;
    void SetMultiplyByMass(bool b);
    bool GetMultiplyByMass() const;

    // in: impulse (0, 0, 0)
    vector3 impulse;
    // in: world position where it acts (0, 0, 0)
    vector3 position;
    // in: the impulse is per unit of mass: each body gets it times its own mass (false)
    bool multiplyByMass;
};

//------------------------------------------------------------------------------
inline void ApplyImpulseAtPos::SetImpulse(const vector3& v)
{
    this->impulse = v;
}

inline const vector3& ApplyImpulseAtPos::GetImpulse() const
{
    return this->impulse;
}

inline void ApplyImpulseAtPos::SetPosition(const vector3& v)
{
    this->position = v;
}

inline const vector3& ApplyImpulseAtPos::GetPosition() const
{
    return this->position;
}

inline void ApplyImpulseAtPos::SetMultiplyByMass(bool b)
{
    this->multiplyByMass = b;
}

inline bool ApplyImpulseAtPos::GetMultiplyByMass() const
{
    return this->multiplyByMass;
}
}
