#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsExplored: whether the live entity named "itemName"
//  (required) has been explored: its bool "Explored" is true. The entity
//  found stays the condition's entity. Nobody of that name, or no
//  "Explored": false. Saved: the name.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "story/condition.h"

namespace Conditions
{
class IsExplored : public Condition
{
    FOUNDATION_DECLARE_CLASS(IsExplored);
    MESSAGE_DECLARE_ID;

public:
    IsExplored();
    ~IsExplored() override;

    void AssertValid() override;
    void ParseArgs(const Util::CmdLineArgs& args) override;
    bool Evaluate() override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;
    using Condition::Evaluate;

private:
    zString itemName;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::IsExplored);

namespace Attr
{
// an item the player has looked at closely; set by the item's own properties
extern const BoolAttributeDefinition Explored;
}
