#pragma once
//------------------------------------------------------------------------------
//  Actions::WaitForCondition: waits until a story condition becomes true.
//
//  A permanent wait of no time limit: the first Trigger only starts it; every
//  later one evaluates the condition once, and the step on which it is first
//  true is the last (the wait finishes and answers false). There is no
//  minimum wait. The remaining time counts down from 0 while it waits, so it
//  holds the negative of the time waited.
//
//  Command text: "condition" (required; a condition's command text, quoted
//  when it holds blanks or "="), then "executeafter" and "track". The wait
//  action's own arguments are not read.
//
//  Saved: the continuous action's part, a bool telling whether a condition
//  is set, then the condition's record. A record without a condition would
//  wait for ever; no game writes one, so reading one is refused as damaged
//  (the reader fails and the caller drops the action).
//------------------------------------------------------------------------------
#include "actions/behaviour/waitaction.h"
#include "story/condition.h"

namespace Actions
{
class WaitForCondition : public WaitAction
{
    FOUNDATION_DECLARE_CLASS(WaitForCondition);

public:
    // wait time and remaining time 0, permanent
    WaitForCondition();
    ~WaitForCondition() override;

    // "condition" (fatal when missing), "executeafter", "track"
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // not running: Start. Else counts the time waited, then asks the condition once
    bool Trigger() override;
    void Write(Story::ActionReader& reader) override;
    // refuses a record without a condition
    void Read(Story::ActionReader& reader) override;

    // the condition that ends the wait; the action holds it
    void SetCondition(Conditions::Condition* c);
    Conditions::Condition* GetCondition() const;

private:
    Ptr<Conditions::Condition> condition;
};

//------------------------------------------------------------------------------
inline void WaitForCondition::SetCondition(Conditions::Condition* c)
{
    this->condition = c;
}

inline Conditions::Condition* WaitForCondition::GetCondition() const
{
    return this->condition.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(Actions::WaitForCondition);
