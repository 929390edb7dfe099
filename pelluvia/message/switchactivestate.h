#pragma once
//------------------------------------------------------------------------------
//  Message::SwitchActiveState: switches the entity to another state.
//
//  Sent by the change-state action, the state property. Handled by the state property.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class SwitchActiveState : public Msg
{
    FOUNDATION_DECLARE_CLASS(SwitchActiveState);
    MESSAGE_DECLARE_ID;

public:
    SwitchActiveState();

    void SetStateName(const zString& v);
    const zString& GetStateName() const;

    // in: name of the state to switch to
    zString stateName;
};

//------------------------------------------------------------------------------
inline void SwitchActiveState::SetStateName(const zString& v)
{
    this->stateName = v;
}

inline const zString& SwitchActiveState::GetStateName() const
{
    return this->stateName;
}
}
