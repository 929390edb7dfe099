#pragma once
//------------------------------------------------------------------------------
//  Message::EnableAmbienceBubble: switches the ambience bubble on or off.
//
//  Sent by the game's ambience bubble property. Handled by the ambience bubble property.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class EnableAmbienceBubble : public Msg
{
    FOUNDATION_DECLARE_CLASS(EnableAmbienceBubble);
    MESSAGE_DECLARE_ID;

public:
    EnableAmbienceBubble();

    void SetEnabled(bool v);
    bool GetEnabled() const;

    // in: enable or disable the bubble, stored in "AmbienceBubbleEnabled"
    bool enabled;
};

//------------------------------------------------------------------------------
inline void EnableAmbienceBubble::SetEnabled(bool v)
{
    this->enabled = v;
}

inline bool EnableAmbienceBubble::GetEnabled() const
{
    return this->enabled;
}
}
