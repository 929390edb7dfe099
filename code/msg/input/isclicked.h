#pragma once
//------------------------------------------------------------------------------
//  Message::IsClicked: the player clicked the entity. The input manager sends
//  it to the clicked entity, whose properties react, and then hands the same
//  message to the user-interaction manager, which runs the interaction. The
//  button flag is true for the left button (the default), false for the
//  right one.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class IsClicked : public Msg
{
    FOUNDATION_DECLARE_CLASS(IsClicked);
    MESSAGE_DECLARE_ID;

public:
    IsClicked();

    // true: the left button
    void SetLeftButton(bool b);
    bool IsLeftButton() const;

private:
    bool leftButton;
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
FOUNDATION_REGISTER_CLASS(Message::IsClicked);
