#pragma once
//------------------------------------------------------------------------------
//  Actions::SetBaseAction: the message with which an entity's action player
//  is given a base action (built in code, by Actions::SetBaseActionScript):
//  it becomes the pending base action and takes over at the next frame or
//  at an Actions::ExecuteForcedActions.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class SetBaseAction : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetBaseAction);
    MESSAGE_DECLARE_ID;

public:
    SetBaseAction();
    ~SetBaseAction() override;

    // the message holds the action
    void SetAction(Action* a);
    // null until set
    Action* GetAction() const;

private:
    Ptr<Action> action;
};

//------------------------------------------------------------------------------
inline void SetBaseAction::SetAction(Action* a)
{
    this->action = a;
}

inline Action* SetBaseAction::GetAction() const
{
    return this->action.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(Actions::SetBaseAction);
