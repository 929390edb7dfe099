#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsTriggerEmpty: whether no entity is inside a trigger's shape
//  (see Conditions::TriggerCondition). Asked of a trigger that is not live
//  (its level unloaded) it keeps its last answer (false before any).
//------------------------------------------------------------------------------
#include "conditions/trigger/triggercondition.h"

namespace Conditions
{
class IsTriggerEmpty : public TriggerCondition
{
    FOUNDATION_DECLARE_CLASS(IsTriggerEmpty);
    MESSAGE_DECLARE_ID;

public:
    IsTriggerEmpty();
    ~IsTriggerEmpty() override;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::IsTriggerEmpty);
