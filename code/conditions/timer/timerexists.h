#pragma once
//------------------------------------------------------------------------------
//  Conditions::TimerExists: whether a timer of the name "timerName"
//  (required, not empty) exists in the timer manager, whatever its flags.
//
//  Saves the name after the plain condition's part. Main thread only.
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class TimerExists : public Condition
{
    FOUNDATION_DECLARE_CLASS(TimerExists);
    MESSAGE_DECLARE_ID;

public:
    TimerExists();
    ~TimerExists() override;

    // "this->GetTimerName().IsValid()"
    void AssertValid() override;
    void ParseArgs(const Util::CmdLineArgs& args) override;
    bool Evaluate() override;
    using Condition::Evaluate;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetTimerName(const zString& s);
    const zString& GetTimerName() const;

private:
    zString timerName;
};

//------------------------------------------------------------------------------
inline void TimerExists::SetTimerName(const zString& s)
{
    this->timerName = s;
}

inline const zString& TimerExists::GetTimerName() const
{
    return this->timerName;
}
}
FOUNDATION_REGISTER_CLASS(Conditions::TimerExists);
