/*
 * Adds no logic of its own: parsing, evaluation and saving come from TriggerCondition unchanged.
 */
#include "conditions/trigger/istriggerempty.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::IsTriggerEmpty, "Conditions::IsTriggerEmpty", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsTriggerEmpty);

namespace Conditions
{
IsTriggerEmpty::IsTriggerEmpty()
{
}

IsTriggerEmpty::~IsTriggerEmpty()
{
}
}
