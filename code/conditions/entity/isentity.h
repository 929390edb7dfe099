#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsEntity: whether the condition's entity is the one named
//  "entity" (required): it has a "Name" equal to it and is not the action
//  manager's hidden entity (category "ActionDummy"), whatever that is
//  called. Saved: the name.
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class IsEntity : public Condition
{
    FOUNDATION_DECLARE_CLASS(IsEntity);
    MESSAGE_DECLARE_ID;

public:
    IsEntity();
    ~IsEntity() override;

    void AssertValid() override;
    void ParseArgs(const Util::CmdLineArgs& args) override;
    bool Evaluate() override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;
    using Condition::Evaluate;

    // not empty: "s.IsValid()"
    void SetEntityName(const zString& s);

private:
    zString entityName;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::IsEntity);
