#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsTriggerActive: whether a trigger is switched on. Asked of a trigger that is not live (its level unloaded) it answers from the trigger's stored "TriggerActive".
//
//  "trigger" (required) names the trigger entity; a live trigger's trigger
//  property writes the answer when the condition is sent to it. Saved: the
//  trigger's name (see Conditions::TriggerQuery).
//------------------------------------------------------------------------------
#include "conditions/trigger/triggerquery.h"
#include "story/condition.h"

namespace Conditions
{
class IsTriggerActive : public Condition
{
    FOUNDATION_DECLARE_CLASS(IsTriggerActive);
    MESSAGE_DECLARE_ID;

public:
    IsTriggerActive();
    ~IsTriggerActive() override;

    void AssertValid() override;
    void ParseArgs(const Util::CmdLineArgs& args) override;
    bool Evaluate() override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;
    using Condition::Evaluate;

    // not empty: "s.IsValid()"
    void SetTriggerName(const zString& s);
    // for the trigger property
    void SetAnswer(bool b);
    bool GetAnswer() const;

private:
    TriggerQuery query;
};

//------------------------------------------------------------------------------
inline void IsTriggerActive::SetTriggerName(const zString& s)
{
    this->query.SetTriggerName(s);
}

inline void IsTriggerActive::SetAnswer(bool b)
{
    this->query.SetAnswer(b);
}

inline bool IsTriggerActive::GetAnswer() const
{
    return this->query.GetAnswer();
}
}
FOUNDATION_REGISTER_CLASS(Conditions::IsTriggerActive);
