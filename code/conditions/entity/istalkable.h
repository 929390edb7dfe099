#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsTalkable: whether an entity may be talked to: its bool
//  "Talkable" is true. "who" (optional) names the entity (nobody of that
//  name: false); without it the condition's entity must be set. Saved:
//  "who".
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "story/condition.h"

namespace Conditions
{
class IsTalkable : public Condition
{
    FOUNDATION_DECLARE_CLASS(IsTalkable);

public:
    IsTalkable();
    ~IsTalkable() override;

    void ParseArgs(const Util::CmdLineArgs& args) override;
    bool Evaluate() override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;
    using Condition::Evaluate;

private:
    zString who;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::IsTalkable);

