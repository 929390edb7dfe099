#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsState: whether the live entity named "object" (required)
//  is in the state "state" (required): its "State" equals it. The entity
//  found stays the condition's entity. Nobody of that name, or no "State":
//  false. The safe minigame builds it in code. Saved: name and state.
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class IsState : public Condition
{
    FOUNDATION_DECLARE_CLASS(IsState);
    MESSAGE_DECLARE_ID;

public:
    IsState();
    ~IsState() override;

    void AssertValid() override;
    void ParseArgs(const Util::CmdLineArgs& args) override;
    bool Evaluate() override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;
    using Condition::Evaluate;

    void SetStateObjectName(const zString& s);
    void SetState(const zString& s);

private:
    zString stateObjectName;
    zString state;
};

//------------------------------------------------------------------------------
inline void IsState::SetStateObjectName(const zString& s)
{
    this->stateObjectName = s;
}

inline void IsState::SetState(const zString& s)
{
    this->state = s;
}
}
FOUNDATION_REGISTER_CLASS(Conditions::IsState);
