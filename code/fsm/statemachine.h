#pragma once
//------------------------------------------------------------------------------
//  FSM::StateMachine: a designer-written behaviour of an entity: named
//  states with enter, frame and exit actions, and transitions guarded by
//  conditions.
//
//  Built closed (by the behaviour script manager), opened once by the
//  entity's behaviour property, stepped once per frame while open, closed
//  when the property goes. Opening checks every transition's target and
//  enters the first state. A step runs the current state's frame actions,
//  then fires at most one transition (the first whose condition holds):
//  leave, the transition's actions, enter the target (an empty target:
//  the state taken back from the history, the one just left). The new
//  state's frame actions first run in the next step. Every entered state
//  prints "StateMachine: setting state of '<entity>' to '<state>'" on the
//  game console. The history keeps the last 8 states entered.
//
//  Broken preconditions (opening twice or without states, stepping or
//  closing a closed machine, a target that names no state) stop the
//  program: the machines come from the program's own world database. Main
//  thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "fsm/state.h"
#include "game/entity.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace FSM
{
class StateMachine : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(StateMachine);

public:
    // the most states the history keeps
    static constexpr int MaxHistory = 8;

    StateMachine();
    // closes an open machine
    ~StateMachine() override;

    // checks the targets, enters the first state
    void Open();
    // leaves the current state, empties the history
    void Close();
    // the current state's frame actions, then at most one transition
    void OnFrame();
    bool IsOpen() const;

    // null when closed
    State* GetCurrentState() const;
    // the first state of the name (not empty); null when none
    State* FindState(const zString& stateName) const;
    // not null: "0 != s"
    void AddState(State* s);
    // not null: "0 != e"; the machine holds its entity
    void SetEntity(Game::Entity* e);
    Game::Entity* GetEntity() const;
    void SetName(const zString& n);
    const zString& GetName() const;
    // the states entered, oldest first
    const zArray<Ptr<State>>& GetStateHistory() const;

private:
    // leaves the current state (when one is current) and empties the history; closed
    void Shutdown();
    void EnterState(State* s);
    void LeaveCurrentState();
    void PushHistory(State* s);
    Ptr<State> PopHistory();

    bool isOpen;
    Ptr<Game::Entity> entity;
    zString name;
    zArray<Ptr<State>> states;
    Ptr<State> currentState;
    zArray<Ptr<State>> stateHistory;
};

//------------------------------------------------------------------------------
inline bool StateMachine::IsOpen() const
{
    return this->isOpen;
}

inline State* StateMachine::GetCurrentState() const
{
    return this->currentState.get_unsafe();
}

inline Game::Entity* StateMachine::GetEntity() const
{
    return this->entity.get_unsafe();
}

inline void StateMachine::SetName(const zString& n)
{
    this->name = n;
}

inline const zString& StateMachine::GetName() const
{
    return this->name;
}

inline const zArray<Ptr<State>>& StateMachine::GetStateHistory() const
{
    return this->stateHistory;
}
}
