#pragma once
//------------------------------------------------------------------------------
//  Conditions::CompareCounter: compares a story counter (left) with a number,
//  another counter or a random number (right) under one of the five compare
//  operators (Conditions::CompareOperator), as signed 32-bit integers.
//
//  Command text: "counter" and "operator" (required, not empty); then the
//  first present of "counterToCompare" (a counter, read when evaluated),
//  "value" (an int) and "random" (the random number's value taken when the
//  text is read, so the condition keeps the number as it was then; one not
//  rolled by then is an assertion failure). None of the three is fatal.
//
//  Counters that do not exist yet are created at 0 when evaluated, so a
//  counter nothing has set compares as 0. Saves the value, the operator and
//  both counter names after the plain condition's part. Main thread only.
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class CompareCounter : public Condition
{
    FOUNDATION_DECLARE_CLASS(CompareCounter);
    MESSAGE_DECLARE_ID;

public:
    CompareCounter();
    ~CompareCounter() override;

    // empty counter, empty or unknown operator, each one entry
    bool Validate(Ptr<Util::InfoLog> log) override;
    // a counter and one of the five operators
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
    void SetCounter(const zString& s);
    const zString& GetCounter() const;
    // "s.IsValid()"; the right side while it is set
    void SetCounterToCompare(const zString& s);
    const zString& GetCounterToCompare() const;
    void SetValue(int v);
    int GetValue() const;

private:
    zString op;
    zString counter;
    zString counterToCompare;
    int value;
};

//------------------------------------------------------------------------------
inline const zString& CompareCounter::GetOperator() const
{
    return this->op;
}

inline const zString& CompareCounter::GetCounter() const
{
    return this->counter;
}

inline const zString& CompareCounter::GetCounterToCompare() const
{
    return this->counterToCompare;
}

inline void CompareCounter::SetValue(int v)
{
    this->value = v;
}

inline int CompareCounter::GetValue() const
{
    return this->value;
}
}
FOUNDATION_REGISTER_CLASS(Conditions::CompareCounter);
