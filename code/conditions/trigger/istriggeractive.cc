#include "conditions/trigger/istriggeractive.h"

#include "actions/trigger/setactive.h"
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

//------------------------------------------------------------------------------
//  The flag SetTriggerActive writes on a sleeping trigger: "TriggerActive"
//  where the trigger has it (area, timed, labyrinth and camera triggers),
//  else "Active" (click triggers).
//------------------------------------------------------------------------------
void IsTriggerActive::AnswerAsleep(Game::Entity* trigger)
{
    if (trigger->HasAttr(Attr::TriggerActive))
    {
        this->answer = trigger->GetBool(Attr::TriggerActive);
    }
    else
    {
        this->answer = trigger->HasAttr(Attr::Active) && trigger->GetBool(Attr::Active);
    }
}
}
