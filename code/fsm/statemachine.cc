/*
 * Runs a table of named states through one pointer, currentState, which is null while the machine
 * is closed and between a leave and the next enter. EnterState and LeaveCurrentState alone move
 * that pointer, and each asserts the opposite condition, so they have to alternate. The states'
 * actions can call back into the machine, which is why OnFrame reads isOpen and currentState again
 * after each call that may run them. States are added before Open, which starts with the one at
 * index 0.
 */
#include "fsm/statemachine.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(FSM::StateMachine, "FSM::StateMachine", Foundation::RefCounted);

namespace FSM
{
//------------------------------------------------------------------------------
StateMachine::StateMachine() :
    isOpen(false)
{
}

StateMachine::~StateMachine()
{
    // no hold on itself here: the count is already down to nothing
    if (this->isOpen)
    {
        this->Shutdown();
    }
}

//------------------------------------------------------------------------------
void StateMachine::AddState(State* s)
{
    z_assert(0 != s);
    this->states.Append(s);
}

void StateMachine::SetEntity(Game::Entity* e)
{
    z_assert(0 != e);
    this->entity = e;
}

// A linear search in the order of AddState: of two states with the same name the earlier one is
// found and the later one is never a target. The pointer returned carries no hold of its own.
State* StateMachine::FindState(const zString& stateName) const
{
    z_assert(stateName.IsValid());
    for (int i = 0; i < this->states.Size(); i++)
    {
        if (this->states[i]->GetName() == stateName)
        {
            return this->states[i].get_unsafe();
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
//  Every target is checked here, so that a step never meets one it cannot
//  enter.
//------------------------------------------------------------------------------
void StateMachine::Open()
{
    z_assert(!this->IsOpen());
    z_assert(this->states.Size() > 0);
    for (int i = 0; i < this->states.Size(); i++)
    {
        State* s = this->states[i];
        for (int t = 0; t < s->GetNumTransitions(); t++)
        {
            const zString& target = s->GetTransition(t)->GetTargetState();
            // The empty target is tested first because it stands for the history and because
            // FindState asserts on an empty name.
            if (target.IsValid() && (0 == this->FindState(target)))
            {
                FatalError("StateMachine::Open(): target state '%s' not defined!", target.Get());
            }
        }
    }
    // The first state's enter actions run while IsOpen() still answers false.
    this->EnterState(this->states[0]);
    this->isOpen = true;
}

//------------------------------------------------------------------------------
//  The exit actions may drop the owner's hold on the machine: it is held.
//------------------------------------------------------------------------------
void StateMachine::Close()
{
    z_assert(this->IsOpen());
    Ptr<StateMachine> self(this);
    this->Shutdown();
}

void StateMachine::Shutdown()
{
    // Lowered before the exit actions run, so that a step further up the call stack finds the
    // machine closed when control returns to it.
    this->isOpen = false;
    // Nothing is current when a transition's own actions close the machine: OnFrame has left the
    // old state by then and not yet entered the next.
    if (this->currentState.isvalid())
    {
        this->LeaveCurrentState();
    }
    this->stateHistory.Clear();
}

//------------------------------------------------------------------------------
//  The actions run here may close or drop this machine (the entity leaving
//  the world): the machine is held, and a closed machine stops its step.
//------------------------------------------------------------------------------
void StateMachine::OnFrame()
{
    z_assert(this->IsOpen());
    z_assert(this->currentState.isvalid());
    Ptr<StateMachine> self(this);
    Ptr<State> current = this->currentState;
    current->OnFrame();
    if (!this->isOpen || (this->currentState != current))
    {
        return;
    }
    // Held through the leave and its own actions; the target name read below is a reference into
    // this transition.
    Ptr<Transition> fired = current->EvaluateTransitions();
    if (!fired.isvalid() || !this->isOpen || (this->currentState != current))
    {
        return;
    }
    this->LeaveCurrentState();
    fired->Execute();
    if (!this->isOpen || this->currentState.isvalid())
    {
        return;
    }
    const zString& target = fired->GetTargetState();
    if (target.IsValid())
    {
        this->EnterState(this->FindState(target));
    }
    else
    {
        // The entry taken back is the state just left, and EnterState appends it again. With the
        // history A, B and B current, the pop gives B and leaves A, and entering makes it A, B
        // once more.
        Ptr<State> previous = this->PopHistory();
        this->EnterState(previous);
    }
}

//------------------------------------------------------------------------------
void StateMachine::EnterState(State* s)
{
    z_assert(!this->currentState.isvalid());
    z_assert(0 != s);
    // History and currentState are both set before OnEnter, so the enter actions already see the
    // new state as the current one.
    this->PushHistory(s);
    this->currentState = s;
    s->OnEnter();
    const zString entityName =
        (this->entity.isvalid() && this->entity->HasAttr(Attr::Name)) ? this->entity->GetString(Attr::Name) : zString();
    // Printf ends the line itself
    UI::Console::Instance()->Printf("StateMachine: setting state of '%s' to '%s'", entityName.Get(),
                                    s->GetName().Get());
}

void StateMachine::LeaveCurrentState()
{
    z_assert(this->currentState.isvalid());
    Ptr<State> leaving = this->currentState;
    leaving->OnLeave();
    // Cleared only after OnLeave, so the exit actions still find the state they belong to as the
    // current one.
    this->currentState = 0;
}

void StateMachine::PushHistory(State* s)
{
    this->stateHistory.Append(s);
    // A ninth entry makes the size 9, which is over MaxHistory, so index 0, the oldest, falls out
    // and 8 remain.
    while (this->stateHistory.Size() > MaxHistory)
    {
        this->stateHistory.Erase(0);
    }
}

Ptr<State> StateMachine::PopHistory()
{
    z_assert(this->stateHistory.Size() > 0);
    Ptr<State> last = this->stateHistory.Back();
    this->stateHistory.Erase(this->stateHistory.Size() - 1);
    return last;
}
}
