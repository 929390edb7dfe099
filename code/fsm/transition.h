#pragma once
//------------------------------------------------------------------------------
//  FSM::Transition: a guarded way out of a state of a game state machine.
//
//  It fires when its condition is true; its actions (one sequence) run
//  between leaving the state and entering the target. An empty target means
//  "the state from the history", which is the state being left: the state
//  is left and entered again.
//------------------------------------------------------------------------------
#include "actions/sequenceaction.h"
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "story/condition.h"
#include "util/zstring.h"

namespace FSM
{
class Transition : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Transition);

public:
    Transition();
    ~Transition() override;

    // the name of the state to enter; empty: the state left
    void SetTargetState(const zString& name);
    const zString& GetTargetState() const;
    // the guard, not null: "0 != condition"
    void SetCondition(Conditions::Condition* condition);
    Conditions::Condition* GetCondition() const;
    // a new sequence holding the action (an action list unfolded), not null: "0 != action"
    void SetAction(Actions::Action* action);
    Actions::SequenceAction* GetAction() const;

    // AssertValid, then the condition's answer
    bool IsTriggered();
    // executes the sequence, all at once
    void Execute();
    // hooks of the state's enter and leave; nothing
    void OnStateEnter();
    void OnStateLeave();

private:
    zString targetState;
    Ptr<Conditions::Condition> condition;
    Ptr<Actions::SequenceAction> action;
};

//------------------------------------------------------------------------------
inline void Transition::SetTargetState(const zString& name)
{
    this->targetState = name;
}

inline const zString& Transition::GetTargetState() const
{
    return this->targetState;
}

inline Conditions::Condition* Transition::GetCondition() const
{
    return this->condition.get_unsafe();
}

inline Actions::SequenceAction* Transition::GetAction() const
{
    return this->action.get_unsafe();
}
}
