#include "conditions/quality/ishigh.h"

#include "conditions/quality/graphicsquality.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::IsHigh, "Conditions::IsHigh", Conditions::Condition);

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
