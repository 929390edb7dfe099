#pragma once
//------------------------------------------------------------------------------
//  Actions::SetWalkSpeed: sets a being's "WalkSpeed" to "speed" (see SpeedAttributeAction).
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/character/speedattributeaction.h"

namespace Actions
{
class SetWalkSpeed : public SpeedAttributeAction
{
    FOUNDATION_DECLARE_CLASS(SetWalkSpeed);
    MESSAGE_DECLARE_ID;

public:
    SetWalkSpeed();
    ~SetWalkSpeed() override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::SetWalkSpeed);
