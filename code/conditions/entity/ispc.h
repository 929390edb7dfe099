#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsPc: whether the entity (which must be set) is of the
//  category "PC".
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class IsPc : public Condition
{
    FOUNDATION_DECLARE_CLASS(IsPc);
    MESSAGE_DECLARE_ID;

public:
    IsPc();
    ~IsPc() override;

    bool Evaluate() override;
    using Condition::Evaluate;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::IsPc);
