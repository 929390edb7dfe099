#pragma once
//------------------------------------------------------------------------------
//  Actions::ContinuousAction: the base of the game actions that run over
//  frames (walking, turning, animations, waits, sequences).
//
//  Executed, it does not go to a property in one go: it wraps itself in a
//  Message::ActionStart and sends that to its entity, whose action player
//  keeps it and calls Trigger once per frame until Trigger answers false. A
//  sequence steps its children the same way, without posting them.
//
//  Stepping: the first Trigger finds the action not running and answers what
//  Start answers; Start marks it running, stamps the game time and answers
//  OnStart (true: keep stepping). A subclass's Trigger begins the same way
//  ("not running: return Start()") and then does its per-frame step; the
//  bare class has no step, so its Trigger stops at once without starting.
//  Finish and Reset end the run.
//
//  running is saved, so a restored action that was running continues with
//  its step instead of starting again; startTime is not (a subclass that
//  counts time takes it afresh on load).
//
//  Its hooks and layout are those of Actions::FSMAction, but its type record
//  names Actions::VekAction as parent: no continuous action is an FSMAction
//  by type. It keeps the game action's message id, which no property
//  accepts. Main thread only.
//------------------------------------------------------------------------------
#include "actions/fsmaction.h"

namespace Actions
{
class ContinuousAction : public FSMAction
{
    FOUNDATION_DECLARE_CLASS(ContinuousAction);

public:
    ContinuousAction();
    ~ContinuousAction() override;

    // sends the action to its entity (which must be set) in a Message::ActionStart;
    // AssertValid is left to the player's first step
    void Execute() override;
    // the bare step: not running any more; answers false
    bool Trigger() override;
    // the game action's part, then running
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;
    // running false
    void Finish() override;
    // needs the entity; running, startTime the game time; answers OnStart
    bool Start() override;
    // running false, startTime 0
    void Reset() override;

    //--- virtual operations after the state-machine hooks ----------------------------------
    // the subclass's own start; true means keep stepping
    virtual bool OnStart();

    bool IsRunning() const;
    // game time of the start, seconds
    double GetStartTime() const;

protected:
    bool running;
    double startTime;   // game time; some subclasses keep the time of their last step in it
};

//------------------------------------------------------------------------------
inline bool ContinuousAction::IsRunning() const
{
    return this->running;
}

inline double ContinuousAction::GetStartTime() const
{
    return this->startTime;
}
}
