#pragma once
//------------------------------------------------------------------------------
//  Actions::IfThenElseAction: the script branch, a condition with a "then"
//  sequence and an optional "else" sequence.
//
//  Executed, it asks the condition once and executes one branch whole.
//  Triggered (each frame while it runs), it asks the condition again on every
//  step and steps the branch the answer picks, so a condition that changes
//  while a branch runs switches branches from the next step on. The branch
//  left behind is finished at the switch: a running continuous child (an
//  animation holding the game state, a wait) must end rather than stay
//  started for ever. A false condition without "else" ends the action.
//
//  Built in code by the script manager (SetCondition, SetThenBlock,
//  SetElseBlock; an action list given as a block is unfolded). Saved: the
//  game action's part, the branch last taken, the condition, the then
//  sequence, whether an else sequence follows, and that sequence.
//------------------------------------------------------------------------------
#include "actions/sequenceaction.h"
#include "actions/vekaction.h"
#include "story/condition.h"

namespace Actions
{
class IfThenElseAction : public VekAction
{
    FOUNDATION_DECLARE_CLASS(IfThenElseAction);
    MESSAGE_DECLARE_ID;

public:
    // the branch of the last evaluation
    enum State
    {
        ITS_IF = 0,     // not evaluated yet
        ITS_THEN = 1,
        ITS_ELSE = 2,
    };

    IfThenElseAction();
    ~IfThenElseAction() override;

    // asks the condition once and executes the branch it picks
    void Execute() override;
    // asks the condition and steps the branch it picks; false when that branch is done or
    // there is no else branch to take
    bool Trigger() override;
    // "No condition assigned!", "No then action list assigned!", then the parts' reports
    bool Validate(Ptr<Util::InfoLog> log) override;
    // condition and then sequence set, and theirs
    void AssertValid() override;
    // its own entity, then the branches', then the condition's
    void SetEntity(Game::Entity* v) override;
    void Write(Story::ActionReader& reader) override;
    // a damaged record (branch out of range, a part of the wrong class) fails the reader
    void Read(Story::ActionReader& reader) override;

    // not null: "c != 0"
    void SetCondition(Conditions::Condition* c);
    // a new sequence holding the action (unfolded when it is an action list): "then != 0"
    void SetThenBlock(Action* then);
    // likewise for the else branch: "elseBlock != 0"
    void SetElseBlock(Action* elseBlock);
    bool HasElse() const;
    int GetCurrentState() const;
    Conditions::Condition* GetCondition() const;
    SequenceAction* GetThenBlock() const;
    SequenceAction* GetElseBlock() const;

private:
    // asserts the parts and asks the condition
    bool Ask();
    // a sequence read from the reader; null (and the reader failed) when it is no sequence
    static Ptr<SequenceAction> ReadSequence(Story::ActionReader& reader);

    Ptr<Conditions::Condition> condition;
    Ptr<SequenceAction> thenActionList;
    Ptr<SequenceAction> elseActionList;
    int currState;
};

//------------------------------------------------------------------------------
inline bool IfThenElseAction::HasElse() const
{
    return this->elseActionList.isvalid();
}

inline int IfThenElseAction::GetCurrentState() const
{
    return this->currState;
}

inline Conditions::Condition* IfThenElseAction::GetCondition() const
{
    return this->condition.get_unsafe();
}

inline SequenceAction* IfThenElseAction::GetThenBlock() const
{
    return this->thenActionList.get_unsafe();
}

inline SequenceAction* IfThenElseAction::GetElseBlock() const
{
    return this->elseActionList.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(Actions::IfThenElseAction);
