#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsLow: whether the player's graphics setting is exactly "Low".
//  No arguments, no entity, nothing saved of its own.
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class IsLow : public Condition
{
    FOUNDATION_DECLARE_CLASS(IsLow);
    MESSAGE_DECLARE_ID;

public:
    IsLow();
    ~IsLow() override;

    bool Evaluate() override;
    using Condition::Evaluate;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::IsLow);
