#pragma once
//------------------------------------------------------------------------------
//  Message::InternalSwitchActiveState: tells the entity's state-dependent properties which state is
//  active now.
//
//  Sent by the state property (to its entity, after a switch). Handled by the state graphics and
//  state physics properties.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class InternalSwitchActiveState : public Msg
{
    FOUNDATION_DECLARE_CLASS(InternalSwitchActiveState);
    MESSAGE_DECLARE_ID;

public:
    InternalSwitchActiveState();

    void SetStateName(const zString& v);
    const zString& GetStateName() const;

    // in: name of the new active state
    zString stateName;
};

//------------------------------------------------------------------------------
inline void InternalSwitchActiveState::SetStateName(const zString& v)
{
    this->stateName = v;
}

inline const zString& InternalSwitchActiveState::GetStateName() const
{
    return this->stateName;
}
}
