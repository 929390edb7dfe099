#pragma once
//------------------------------------------------------------------------------
//  Message::GetBehaviourInfo: asks an actor what its behaviour does. Its
//  behaviour property answers while its state machine is open: the
//  entity's "Behaviour" and the name of the current state; both stay empty
//  otherwise. Senders create it directly (the factory cannot).
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class GetBehaviourInfo : public Msg
{
    FOUNDATION_DECLARE_CLASS(GetBehaviourInfo);
    MESSAGE_DECLARE_ID;

public:
    void SetBehaviour(const zString& s);
    const zString& GetBehaviour() const;
    void SetState(const zString& s);
    const zString& GetState() const;

private:
    zString behaviour;
    zString state;
};

//------------------------------------------------------------------------------
inline void GetBehaviourInfo::SetBehaviour(const zString& s)
{
    this->behaviour = s;
}

inline const zString& GetBehaviourInfo::GetBehaviour() const
{
    return this->behaviour;
}

inline void GetBehaviourInfo::SetState(const zString& s)
{
    this->state = s;
}

inline const zString& GetBehaviourInfo::GetState() const
{
    return this->state;
}
}
