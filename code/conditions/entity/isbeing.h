#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsBeing: whether the entity (which must be set) is a being:
//  of the category "Monster", "NPC" or "PC".
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class IsBeing : public Condition
{
    FOUNDATION_DECLARE_CLASS(IsBeing);
    MESSAGE_DECLARE_ID;

public:
    IsBeing();
    ~IsBeing() override;

    bool Evaluate() override;
    using Condition::Evaluate;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::IsBeing);
