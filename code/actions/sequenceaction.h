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
//  So far the container the players and the behaviour code build in code
//  (Create, AppendAction); action lists are not unfolded yet.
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
    // the continuous start, then the children from the first on
    bool Start() override;
    // finishes a running continuous child, then the sequence
    void Finish() override;
    // the children's durations from the current child on (all when idle)
    double GetDuration() const override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // appends a child, not null; the sequence takes the child's entity when it has none
    void AppendAction(Action* action);
    const zArray<Ptr<Action>>& GetActions() const;
    // -1 while idle
    int GetCurrentIndex() const;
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

inline const zString& SequenceAction::GetCurrentActionName() const
{
    return this->currActionName;
}
}
FOUNDATION_REGISTER_CLASS(Actions::SequenceAction);
