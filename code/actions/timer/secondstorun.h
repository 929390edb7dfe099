#pragma once
//------------------------------------------------------------------------------
//  Actions::SecondToRun: (re)starts the named game timer "timer" (required)
//  with "seconds" (required, not 0) left to run; otherwise as
//  Actions::SetTimerTo.
//
//  Saves the timer name and the seconds after the framework part.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class SecondToRun : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SecondToRun);
    MESSAGE_DECLARE_ID;

public:
    SecondToRun();
    ~SecondToRun() override;

    void Execute() override;
    // seconds not 0
    void AssertValid() override;
    // "seconds" and "timer", both required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetTimer(const zString& s);
    const zString& GetTimer() const;
    float GetSecondsLeft() const;

private:
    float secondsLeft;
    zString timer;
};

//------------------------------------------------------------------------------
inline const zString& SecondToRun::GetTimer() const
{
    return this->timer;
}

inline float SecondToRun::GetSecondsLeft() const
{
    return this->secondsLeft;
}
}
FOUNDATION_REGISTER_CLASS(Actions::SecondToRun);
