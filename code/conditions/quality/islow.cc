/*
 * Hands its word to the shared settings test, whose High default makes this false without a stored
 * setting.
 */
#include "conditions/quality/islow.h"

#include "conditions/quality/graphicsquality.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::IsLow, "Conditions::IsLow", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsLow);

namespace Conditions
{
IsLow::IsLow()
{
}

IsLow::~IsLow()
{
}

bool IsLow::Evaluate()
{
    return IsGraphicsSetting("Low");
}
}
