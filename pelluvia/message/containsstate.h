#pragma once
//------------------------------------------------------------------------------
//  Message::ContainsState: asks whether the entity has a state.
//
//  Nothing in the program sends it. Handled by the state property.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class ContainsState : public Msg
{
    FOUNDATION_DECLARE_CLASS(ContainsState);
    MESSAGE_DECLARE_ID;

public:
    ContainsState();

    void SetStateName(const zString& v);
    const zString& GetStateName() const;
    void SetContainsState(bool v);
    bool GetContainsState() const;

    // in: state name
    zString stateName;
    // out: whether the entity has that state (false)
    bool containsState;
};

//------------------------------------------------------------------------------
inline void ContainsState::SetStateName(const zString& v)
{
    this->stateName = v;
}

inline const zString& ContainsState::GetStateName() const
{
    return this->stateName;
}

inline void ContainsState::SetContainsState(bool v)
{
    this->containsState = v;
}

inline bool ContainsState::GetContainsState() const
{
    return this->containsState;
}
}
