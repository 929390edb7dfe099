#pragma once
//------------------------------------------------------------------------------
//  Conditions::AskNumber: whether a named random number equals a number.
//  False while no number of the name has been rolled.
//
//  Command text: "name" (optional, not empty when given; absent means the
//  number "default"); then the first present of "number" (an int) and
//  "counter" (the counter's value taken when the text is read; a counter
//  that does not exist then is an assertion failure), one of them required.
//  AssertValid, run when validated, asserts a number above 0, since a die
//  never shows less.
//
//  Saves the number and the name after the plain condition's part. Main
//  thread only.
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class AskNumber : public Condition
{
    FOUNDATION_DECLARE_CLASS(AskNumber);
    MESSAGE_DECLARE_ID;

public:
    AskNumber();
    ~AskNumber() override;

    // "this->compareNumber > 0"
    void AssertValid() override;
    void ParseArgs(const Util::CmdLineArgs& args) override;
    bool Evaluate() override;
    using Condition::Evaluate;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // "s.IsValid()"
    void SetName(const zString& s);
    const zString& GetName() const;
    void SetCompareNumber(int n);
    int GetCompareNumber() const;

private:
    zString name;
    int compareNumber;
};

//------------------------------------------------------------------------------
inline const zString& AskNumber::GetName() const
{
    return this->name;
}

inline void AskNumber::SetCompareNumber(int n)
{
    this->compareNumber = n;
}

inline int AskNumber::GetCompareNumber() const
{
    return this->compareNumber;
}
}
FOUNDATION_REGISTER_CLASS(Conditions::AskNumber);
