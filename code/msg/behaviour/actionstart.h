#pragma once
//------------------------------------------------------------------------------
//  Message::ActionStart: hands an entity an action to play over frames.
//
//  Sent by the continuous actions when they execute (each wraps itself in
//  one) and by the actions that start another action on an entity. The
//  entity's action player takes the action and steps it from the next frame
//  on; an entity without one drops the message, and the action with it.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "message/msg.h"
#include "story/action.h"

namespace Message
{
class ActionStart : public Msg
{
    FOUNDATION_DECLARE_CLASS(ActionStart);
    MESSAGE_DECLARE_ID;

public:
    // the message holds the action; null clears it
    void SetAction(Actions::Action* a);
    // null until set
    Actions::Action* GetAction() const;
    // a mark of the sender's (a forced start sets 1); no receiver reads it
    void SetFlag(int f);
    int GetFlag() const;

private:
    Ptr<Actions::Action> action;
    int flag = 0;
};

//------------------------------------------------------------------------------
inline void ActionStart::SetAction(Actions::Action* a)
{
    this->action = a;
}

inline Actions::Action* ActionStart::GetAction() const
{
    return this->action.get_unsafe();
}

inline void ActionStart::SetFlag(int f)
{
    this->flag = f;
}

inline int ActionStart::GetFlag() const
{
    return this->flag;
}
}
FOUNDATION_REGISTER_CLASS(Message::ActionStart);
