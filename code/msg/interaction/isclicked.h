#pragma once
//------------------------------------------------------------------------------
//  Message::IsClicked: the player clicked on an entity. Sent by the input
//  manager to the clicked entity and handed to the user-interaction manager,
//  which picks the interaction of the current game state. The button flag is
//  true for the left button, false for the right one.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class IsClicked : public Msg
{
    FOUNDATION_DECLARE_CLASS(IsClicked);
    MESSAGE_DECLARE_ID;

public:
    void SetLeftButton(bool b);
    bool IsLeftButton() const;

private:
    bool leftButton = true;
};

//------------------------------------------------------------------------------
inline void IsClicked::SetLeftButton(bool b)
{
    this->leftButton = b;
}

inline bool IsClicked::IsLeftButton() const
{
    return this->leftButton;
}
}
