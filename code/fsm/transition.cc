/*
 * Pairs a required guard with an optional action sequence; StateMachine::OnFrame calls Execute
 * once the old state has been left.
 */
#include "fsm/transition.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(FSM::Transition, "FSM::Transition", Foundation::RefCounted);

namespace FSM
{
//------------------------------------------------------------------------------
Transition::Transition()
{
}

Transition::~Transition()
{
}

//------------------------------------------------------------------------------
void Transition::SetCondition(Conditions::Condition* condition)
{
    z_assert(0 != condition);
    this->condition = condition;
}

void Transition::SetAction(Actions::Action* action)
{
    z_assert(0 != action);
    // A fresh sequence on each call: a second SetAction replaces the first action and does not add
    // to it.
    this->action = Actions::SequenceAction::Create();
    this->action->AppendAction(action);
}

//------------------------------------------------------------------------------
bool Transition::IsTriggered()
{
    z_assert(this->condition.isvalid());
    this->condition->AssertValid();
    return this->condition->Evaluate();
}

void Transition::Execute()
{
    if (this->action.isvalid())
    {
        // The local hold keeps the sequence alive should one of its actions replace or drop it.
        Ptr<Actions::SequenceAction> held = this->action;
        held->Execute();
    }
}

void Transition::OnStateEnter()
{
}

void Transition::OnStateLeave()
{
}
}
