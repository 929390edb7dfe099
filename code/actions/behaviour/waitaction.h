#pragma once
//------------------------------------------------------------------------------
//  Actions::WaitAction: a continuous action that stays running for a wait
//  time of game time, or, when permanent, until it is finished from outside.
//
//  The framework action's duration is the remaining time: it counts down by
//  the game time passed between steps. Started with a wait time of 0 and not
//  permanent, it does not run at all (a sequence moves straight on).
//
//  Command text: "duration" (float seconds, required), "permanent" (bool;
//  true makes the wait time 0), "who" (the first live entity of that "Name"
//  becomes the entity; with none the action keeps none and reads no further
//  argument), then "executeafter" and "track".
//
//  Saved: the continuous action's part (the remaining time among it), the
//  wait time, the remaining time again (read and dropped), permanent. The
//  time of the last step is the game time at loading, so a restored wait
//  goes on with the time it had left.
//------------------------------------------------------------------------------
#include "actions/behaviour/continuousaction.h"

namespace Actions
{
class WaitAction : public ContinuousAction
{
    FOUNDATION_DECLARE_CLASS(WaitAction);

public:
    WaitAction();
    ~WaitAction() override;

    void ParseArgs(const Util::CmdLineArgs& args) override;
    // not running: Start. Permanent: true. Else counts the remaining time down; finishes
    // and answers false once it is used up
    bool Trigger() override;
    // remaining time = wait time; starts when permanent or the wait time is above 0
    bool Start() override;
    // not running; remaining time back to the wait time, so the action can run again
    void Finish() override;
    // does nothing: a wait is not interrupted by a state machine's signal
    void Signal(int value) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // seconds
    void SetWaitTime(double seconds);
    double GetWaitTime() const;
    void SetPermanent(bool b);
    bool IsPermanent() const;

protected:
    double waitTime;   // the configured wait, seconds
    bool permanent;    // runs until finished from outside
};

//------------------------------------------------------------------------------
inline void WaitAction::SetWaitTime(double seconds)
{
    this->waitTime = seconds;
    this->duration = seconds;
}

inline double WaitAction::GetWaitTime() const
{
    return this->waitTime;
}

inline void WaitAction::SetPermanent(bool b)
{
    this->permanent = b;
}

inline bool WaitAction::IsPermanent() const
{
    return this->permanent;
}
}
FOUNDATION_REGISTER_CLASS(Actions::WaitAction);
