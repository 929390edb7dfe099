#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsInRange: whether the first live entity named "target"
//  (required) is nearer than "range" (default 10) to the entity: the one
//  named "entity" (optional; nobody of that name: false) or else the
//  condition's own, which must be set. Distance between the translations of
//  the "Transform" attributes, in three dimensions; strictly nearer: a
//  target exactly at the range is outside. "not" turns the answer round.
//
//  Saved: "entity", "target", "range" and "not", so that a saved game keeps
//  the negation (a reloaded test must not answer the opposite of what it
//  asked before).
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class IsInRange : public Condition
{
    FOUNDATION_DECLARE_CLASS(IsInRange);

public:
    IsInRange();
    ~IsInRange() override;

    void ParseArgs(const Util::CmdLineArgs& args) override;
    bool Evaluate() override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;
    using Condition::Evaluate;

    bool GetNegate() const;

private:
    bool negate;
    float range;
    zString entityName;
    zString targetName;
};

//------------------------------------------------------------------------------
inline bool IsInRange::GetNegate() const
{
    return this->negate;
}
}
FOUNDATION_REGISTER_CLASS(Conditions::IsInRange);
