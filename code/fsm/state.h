#pragma once
//------------------------------------------------------------------------------
//  FSM::State: one named state of a game state machine.
//
//  Three action sequences: executed whole on entering, triggered once per
//  frame while the state is current (reset to its first action on every
//  enter, started again after it finished, so it repeats), executed whole on
//  leaving; and the transitions in table order, of which the first whose
//  condition holds fires.
//
//  The action work is measured by the game state handler's profiler
//  "profVEK.State.OnFrame", the transition work by
//  "profVEK.State.EvaluateTransitions" (nothing is measured where there is
//  no game state handler).
//------------------------------------------------------------------------------
#include "actions/sequenceaction.h"
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "fsm/transition.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace FSM
{
class State : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(State);

public:
    // binds the game state handler's profilers again
    State();
    ~State() override;

    void SetName(const zString& n);
    const zString& GetName() const;
    // each a new sequence holding the action (an action list unfolded); "0 != action"
    void SetEnterAction(Actions::Action* action);
    void SetFrameAction(Actions::Action* action);
    void SetExitAction(Actions::Action* action);
    // appends, not null: "0 != transition"
    void AddTransition(Transition* transition);
    int GetNumTransitions() const;
    Transition* GetTransition(int index) const;

    // executes the enter actions, resets the frame actions, tells the transitions
    void OnEnter();
    // one step of the frame actions
    void OnFrame();
    // the first transition whose condition holds; null when none
    Transition* EvaluateTransitions();
    // executes the exit actions, tells the frame actions and the transitions
    void OnLeave();

    Actions::SequenceAction* GetEnterAction() const;
    Actions::SequenceAction* GetFrameAction() const;
    Actions::SequenceAction* GetExitAction() const;

private:
    // a new sequence holding the action
    static Ptr<Actions::SequenceAction> Wrap(Actions::Action* action);

    zString name;
    Ptr<Actions::SequenceAction> enterAction;
    Ptr<Actions::SequenceAction> frameAction;
    Ptr<Actions::SequenceAction> exitAction;
    zArray<Ptr<Transition>> transitions;
};

//------------------------------------------------------------------------------
inline void State::SetName(const zString& n)
{
    this->name = n;
}

inline const zString& State::GetName() const
{
    return this->name;
}

inline int State::GetNumTransitions() const
{
    return this->transitions.Size();
}

inline Transition* State::GetTransition(int index) const
{
    return this->transitions[index].get_unsafe();
}

inline Actions::SequenceAction* State::GetEnterAction() const
{
    return this->enterAction.get_unsafe();
}

inline Actions::SequenceAction* State::GetFrameAction() const
{
    return this->frameAction.get_unsafe();
}

inline Actions::SequenceAction* State::GetExitAction() const
{
    return this->exitAction.get_unsafe();
}
}
