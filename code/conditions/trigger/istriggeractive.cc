#include "conditions/trigger/istriggeractive.h"

#include "actions/trigger/settriggeractive.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::IsTriggerActive, "Conditions::IsTriggerActive", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsTriggerActive);

namespace Conditions
{
IsTriggerActive::IsTriggerActive()
{
}

IsTriggerActive::~IsTriggerActive()
{
}

void IsTriggerActive::AnswerAsleep(Game::Entity* trigger)
{
    this->answer = trigger->HasAttr(Attr::TriggerActive) && trigger->GetBool(Attr::TriggerActive);
}
}
