#pragma once
//------------------------------------------------------------------------------
//  Message::GetActiveState: asks for the entity's active state.
//
//  Nothing in the program sends it. Handled by the state property.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class GetActiveState : public Msg
{
    FOUNDATION_DECLARE_CLASS(GetActiveState);
    MESSAGE_DECLARE_ID;

public:
    GetActiveState();

    void SetStateName(const zString& v);
    const zString& GetStateName() const;

    // out: the active state's name (the attribute "State")
    zString stateName;
};

//------------------------------------------------------------------------------
inline void GetActiveState::SetStateName(const zString& v)
{
    this->stateName = v;
}

inline const zString& GetActiveState::GetStateName() const
{
    return this->stateName;
}
}
