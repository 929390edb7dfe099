#pragma once
//------------------------------------------------------------------------------
//  Actions::FSMAction: a game action the game's state machines can signal.
//
//  It adds three hooks the state machines (and the sequences that run their
//  actions) call: Signal, Reset and OnStateLeave, all empty here. Triggered,
//  it executes once and is done. It keeps the game action's message id.
//
//  The continuous actions carry the same three hooks in the same order but
//  are not FSMActions by type (their record names Actions::VekAction as
//  parent): a type test for this class holds only for objects of this class.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class FSMAction : public VekAction
{
    FOUNDATION_DECLARE_CLASS(FSMAction);

public:
    // executes once and answers false
    bool Trigger() override;

    //--- virtual operations after the game action's --------------------------------------
    virtual void Signal(int value);
    virtual void Reset();
    virtual void OnStateLeave();
};
}
FOUNDATION_REGISTER_CLASS(Actions::FSMAction);
