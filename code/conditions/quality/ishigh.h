#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsHigh: whether the player's graphics setting is exactly "High".
//  No arguments, no entity, nothing saved of its own.
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class IsHigh : public Condition
{
    FOUNDATION_DECLARE_CLASS(IsHigh);
    MESSAGE_DECLARE_ID;

public:
    IsHigh();
    ~IsHigh() override;

    bool Evaluate() override;
    using Condition::Evaluate;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::IsHigh);
