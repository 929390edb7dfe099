#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsTriggerActive: whether a trigger is switched on (see
//  Conditions::TriggerCondition). Asked of a trigger that is not live (its
//  level unloaded) it answers from the flag the trigger stores: its
//  "TriggerActive", or its "Active" without one (click triggers).
//------------------------------------------------------------------------------
#include "conditions/trigger/triggercondition.h"

namespace Conditions
{
class IsTriggerActive : public TriggerCondition
{
    FOUNDATION_DECLARE_CLASS(IsTriggerActive);
    MESSAGE_DECLARE_ID;

public:
    IsTriggerActive();
    ~IsTriggerActive() override;

protected:
    // "TriggerActive" of the entity, else its "Active"; false without either
    void AnswerAsleep(Game::Entity* trigger) override;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::IsTriggerActive);
