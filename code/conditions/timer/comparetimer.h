#pragma once
//------------------------------------------------------------------------------
//  Conditions::CompareTimer: compares the game time a timer has counted
//  (left; 0 when no timer of the name exists) with a number or a counter
//  (right) under one of the five compare operators, as 32-bit floats; with
//  terminateTimerIfTrue, a test that holds also ends the timer and says so
//  on the console.
//
//  Command text: "timer" and "operator" (required, not empty); then the first
//  present of "counterToCompare" (a counter, created at 0 when evaluated and
//  missing) and "value" (a float), one of them required; "terminateTimerIfTrue"
//  (required bool). The timed cut-scene sequences also build it in code to
//  wait for the cut-scene clock.
//
//  Saves the value, the operator, the timer, the counter and the flag after
//  the plain condition's part. Main thread only.
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class CompareTimer : public Condition
{
    FOUNDATION_DECLARE_CLASS(CompareTimer);
    MESSAGE_DECLARE_ID;

public:
    CompareTimer();
    ~CompareTimer() override;

    // empty timer, empty or unknown operator, each one entry
    bool Validate(Ptr<Util::InfoLog> log) override;
    // a timer and one of the five operators
    void AssertValid() override;
    void ParseArgs(const Util::CmdLineArgs& args) override;
    bool Evaluate() override;
    using Condition::Evaluate;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // "op.IsValid()"
    void SetOperator(const zString& op);
    const zString& GetOperator() const;
    // "s.IsValid()"
    void SetTimer(const zString& s);
    const zString& GetTimer() const;
    // "s.IsValid()"; the right side while it is set
    void SetCounterToCompare(const zString& s);
    const zString& GetCounterToCompare() const;
    void SetValue(float v);
    float GetValue() const;
    void SetTerminateTimerIfTrue(bool b);
    bool GetTerminateTimerIfTrue() const;

private:
    zString op;
    zString timer;
    zString counterToCompare;
    float value;
    bool terminateTimerIfTrue;
};

//------------------------------------------------------------------------------
inline const zString& CompareTimer::GetOperator() const
{
    return this->op;
}

inline const zString& CompareTimer::GetTimer() const
{
    return this->timer;
}

inline const zString& CompareTimer::GetCounterToCompare() const
{
    return this->counterToCompare;
}

inline void CompareTimer::SetValue(float v)
{
    this->value = v;
}

inline float CompareTimer::GetValue() const
{
    return this->value;
}

inline void CompareTimer::SetTerminateTimerIfTrue(bool b)
{
    this->terminateTimerIfTrue = b;
}

inline bool CompareTimer::GetTerminateTimerIfTrue() const
{
    return this->terminateTimerIfTrue;
}
}
FOUNDATION_REGISTER_CLASS(Conditions::CompareTimer);
