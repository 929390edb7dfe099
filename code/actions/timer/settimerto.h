#pragma once
//------------------------------------------------------------------------------
//  Actions::SetTimerTo: (re)starts a named game timer of the timer manager,
//  which the story's conditions test and the save game keeps. "seconds"
//  (required) is its duration, any number; "timer" (optional) its name,
//  "defaultTimer" when absent. The default is written into the action when
//  it runs, so an action saved afterwards names the timer it started.
//
//  Saves the timer name and the seconds after the framework part.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class SetTimerTo : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetTimerTo);
    MESSAGE_DECLARE_ID;

public:
    SetTimerTo();
    ~SetTimerTo() override;

    void Execute() override;
    // "seconds" required, "timer" optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetTimer(const zString& s);
    const zString& GetTimer() const;
    float GetSeconds() const;

    // what the two timer actions do: an empty name becomes "defaultTimer" (in the caller's
    // member), and that timer starts anew with the duration
    static void StartNamedTimer(float seconds, zString& timer);

private:
    float seconds;
    zString timer;
};

//------------------------------------------------------------------------------
inline const zString& SetTimerTo::GetTimer() const
{
    return this->timer;
}

inline float SetTimerTo::GetSeconds() const
{
    return this->seconds;
}
}
FOUNDATION_REGISTER_CLASS(Actions::SetTimerTo);
