#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsUltraHigh: whether the player's graphics setting is exactly "UltraHigh".
//  No arguments, no entity, nothing saved of its own.
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class IsUltraHigh : public Condition
{
    FOUNDATION_DECLARE_CLASS(IsUltraHigh);
    MESSAGE_DECLARE_ID;

public:
    IsUltraHigh();
    ~IsUltraHigh() override;

    bool Evaluate() override;
    using Condition::Evaluate;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::IsUltraHigh);
