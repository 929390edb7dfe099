#pragma once
//------------------------------------------------------------------------------
//  Actions::SequenceAction: runs its children one after another across
//  frames.
//
//  The current child is triggered every frame until it answers false; then
//  the next one is triggered at once, in the same frame. A child gets the
//  sequence's entity before each of its steps; a one-shot child executes and
//  is done in one step, a continuous child starts on its first. Finishing
//  the sequence finishes a running continuous child first.
//
//  The container the players, managers and state machines build in code
//  (Create, then AppendAction). An Actions::ActionList appended is unfolded:
//  its actions become children (recursively), each with the effective mark,
//  so effectiveAction names the last of them.
//
//  State-machine hooks: Signal and OnStateLeave go to every child that is an
//  Actions::FSMAction by type (continuous children are not); Reset does the
//  same and moves back to the first child without a new start: the sequence
//  stays running and its next Trigger steps child 0.
//
//  A child's step may drop the last other hold on the sequence (a player
//  replacing it, a manager clearing its list): the sequence holds itself and
//  the stepped child while they run.
//
//  Saved: the continuous action's part, the child count, the current and the
//  effective index, then each child's record.
//------------------------------------------------------------------------------
#include "actions/behaviour/continuousaction.h"
#include "util/zarray.h"

namespace Actions
{
class SequenceAction : public ContinuousAction
{
    FOUNDATION_DECLARE_CLASS(SequenceAction);

public:
    SequenceAction();
    ~SequenceAction() override;

    // every child gets the entity and is executed, all in this call
    void Execute() override;
    // not running: Start; else steps the current child and moves on when it is done;
    // at the end Finish and false
    bool Trigger() override;
    // the continuous start, then the children from the first on; when they are all done at
    // once the run ends with them (not running, no current child) and the answer is false
    bool Start() override;
    // finishes a running continuous child, then the sequence
    void Finish() override;
    // the children's durations from the current child on (all when idle)
    double GetDuration() const override;
    // the state-machine hooks, to the children that are FSMActions by type
    void Signal(int value) override;
    // ... then back to the first child; running and the start time stay
    void Reset() override;
    void OnStateLeave() override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // appends a child, not null, unfolding an action list; the sequence takes the child's
    // entity when it has none
    void AppendAction(Action* action);
    // appends the action as it is (no unfolding); marked, it becomes the effective action
    void AppendAction(Action* action, bool markEffective);
    // each action through a temporary sequence (unfolding lists), then its children marked
    void AppendActions(const zArray<Ptr<Action>>& actions);
    // every child of the other sequence, marked effective
    void AppendChildrenOf(SequenceAction* other);
    // gives the current child (when there is one) the sequence's entity
    void PassEntityToCurrentAction();
    // the effective child's information hook (the last child's when none is marked)
    void ShowActionInfo();
    const zArray<Ptr<Action>>& GetActions() const;
    // -1 while idle
    int GetCurrentIndex() const;
    // -1: the last child
    int GetEffectiveIndex() const;
    // the class name of the child started last; empty before the first (not saved)
    const zString& GetCurrentActionName() const;

private:
    // steps the children from currAction on until one keeps running (true) or none is left
    bool AdvanceToRunningChild();

    zArray<Ptr<Action>> actionList;
    int currAction;        // -1 when not running; the child count after the last child
    int effectiveAction;   // -1: the last child
    zString currActionName;
};

//------------------------------------------------------------------------------
inline const zArray<Ptr<Action>>& SequenceAction::GetActions() const
{
    return this->actionList;
}

inline int SequenceAction::GetCurrentIndex() const
{
    return this->currAction;
}

inline int SequenceAction::GetEffectiveIndex() const
{
    return this->effectiveAction;
}

inline const zString& SequenceAction::GetCurrentActionName() const
{
    return this->currActionName;
}
}
FOUNDATION_REGISTER_CLASS(Actions::SequenceAction);
