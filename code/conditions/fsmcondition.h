#pragma once
//------------------------------------------------------------------------------
//  Conditions::FSMCondition: a story condition the game's state machines can
//  signal.
//
//  It adds three hooks, Signal, Reset and OnStateLeave, empty here; asked, it
//  is sent to its entity like a plain condition and keeps the plain
//  condition's message id, which an entity's action player answers.
//
//  Without an entity there is nobody to ask: the answer is false and the
//  first such question is logged, so a state machine asking every frame
//  leaves one line rather than a line per frame or a stopped game.
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class FSMCondition : public Condition
{
    FOUNDATION_DECLARE_CLASS(FSMCondition);

public:
    FSMCondition();
    ~FSMCondition() override;

    // the entity's answer; false without an entity
    bool Evaluate() override;
    using Condition::Evaluate;

    //--- virtual operations after the condition's ----------------------------------------
    virtual void Signal(int value);
    virtual void Reset();
    virtual void OnStateLeave();

    // sends the condition to its entity and answers the result; without an entity false,
    // logged the first time through the flag (the caller's own)
    static bool AskEntity(Condition* condition, bool& missingEntityLogged);

private:
    bool missingEntityLogged;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::FSMCondition);
