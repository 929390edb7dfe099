#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsTimerActive: whether a timer of the name "timer" exists,
//  whatever its flags. Without a name (optional) it asks for "defaultTimer",
//  the timer the timer actions start when they are given none; the condition
//  keeps that name once it has been asked, also for saving.
//
//  Saves the name after the plain condition's part. Main thread only.
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class IsTimerActive : public Condition
{
    FOUNDATION_DECLARE_CLASS(IsTimerActive);
    MESSAGE_DECLARE_ID;

public:
    IsTimerActive();
    ~IsTimerActive() override;

    // nothing: an empty name stands for "defaultTimer"
    void AssertValid() override;
    void ParseArgs(const Util::CmdLineArgs& args) override;
    bool Evaluate() override;
    using Condition::Evaluate;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetTimer(const zString& s);
    const zString& GetTimer() const;

private:
    zString timer;
};

//------------------------------------------------------------------------------
inline void IsTimerActive::SetTimer(const zString& s)
{
    this->timer = s;
}

inline const zString& IsTimerActive::GetTimer() const
{
    return this->timer;
}
}
FOUNDATION_REGISTER_CLASS(Conditions::IsTimerActive);
