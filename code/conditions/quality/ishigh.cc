/*
 * Passes its word to the shared settings test, whose default makes this true when no setting is
 * stored.
 */
#include "conditions/quality/ishigh.h"

#include "conditions/quality/graphicsquality.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::IsHigh, "Conditions::IsHigh", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsHigh);

namespace Conditions
{
IsHigh::IsHigh()
{
}

IsHigh::~IsHigh()
{
}

bool IsHigh::Evaluate()
{
    return IsGraphicsSetting("High");
}
}
