#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsInBehaviourState: whether an actor's behaviour state
//  machine is in the state "state". "who" names the actor; both default to
//  "notSet", so a condition without "who" looks for an entity of that name
//  (and is false when there is none, whatever its own entity). An empty
//  "who" given in code uses the condition's entity, which must be set. The
//  actor is asked with Message::GetBehaviourInfo: no open machine answers
//  an empty state. Saved: "who", "state".
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class IsInBehaviourState : public Condition
{
    FOUNDATION_DECLARE_CLASS(IsInBehaviourState);

public:
    IsInBehaviourState();
    ~IsInBehaviourState() override;

    void ParseArgs(const Util::CmdLineArgs& args) override;
    bool Evaluate() override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;
    using Condition::Evaluate;

    void SetWho(const zString& s);

private:
    zString who;
    zString state;
};

//------------------------------------------------------------------------------
inline void IsInBehaviourState::SetWho(const zString& s)
{
    this->who = s;
}
}
FOUNDATION_REGISTER_CLASS(Conditions::IsInBehaviourState);
