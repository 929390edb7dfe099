#pragma once
//------------------------------------------------------------------------------
//  Conditions::DescribedCondition: the shared part of the constant
//  conditions (True, False, ModifiedOutside): a "description" the designer
//  writes beside them, which nothing reads and which is not saved, and an
//  answer that asks nobody.
//
//  A code base only: it has no type record of its own, and each class built
//  on it names Conditions::Condition as its parent.
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class DescribedCondition : public Condition
{
public:
    // "description" when present
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the constant; nobody is asked
    bool Evaluate() override;
    using Condition::Evaluate;

    const zString& GetDescription() const;

protected:
    explicit DescribedCondition(bool answer);
    ~DescribedCondition() override;

    zString description;

private:
    bool answer;
};

//------------------------------------------------------------------------------
inline const zString& DescribedCondition::GetDescription() const
{
    return this->description;
}
}
