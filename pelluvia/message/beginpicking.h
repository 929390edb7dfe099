#pragma once
//------------------------------------------------------------------------------
//  Message::BeginPicking: the picking pass of this frame begins.
//
//  Sent by the environment query manager, to every registered picking entity, before the ray is
//  tested. Handled by the picking property.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "mathlib/line3.h"

namespace Message
{
class BeginPicking : public Msg
{
    FOUNDATION_DECLARE_CLASS(BeginPicking);
    MESSAGE_DECLARE_ID;

public:
    // the length of the mouse ray the environment query manager sends
    static constexpr float RayLength = 5000.0f;

    BeginPicking();

    void SetRay(const line3& v);
    const line3& GetRay() const;

    // in: the mouse ray of this frame (start and direction, all 0 by default), RayLength units long
    line3 ray;
};

//------------------------------------------------------------------------------
inline void BeginPicking::SetRay(const line3& v)
{
    this->ray = v;
}

inline const line3& BeginPicking::GetRay() const
{
    return this->ray;
}
}
