/*
 * True only when the stored setting is the whole word UltraHigh; High, also the default when none
 * is stored, answers false.
 */
#include "conditions/quality/isultrahigh.h"

#include "conditions/quality/graphicsquality.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::IsUltraHigh, "Conditions::IsUltraHigh", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsUltraHigh);

namespace Conditions
{
IsUltraHigh::IsUltraHigh()
{
}

IsUltraHigh::~IsUltraHigh()
{
}

bool IsUltraHigh::Evaluate()
{
    return IsGraphicsSetting("UltraHigh");
}
}
