#pragma once
//------------------------------------------------------------------------------
//  Actions::SetRunSpeed: sets a being's "RunSpeed" to "speed" (see SpeedAttributeAction).
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/character/speedattributeaction.h"

namespace Actions
{
class SetRunSpeed : public SpeedAttributeAction
{
    FOUNDATION_DECLARE_CLASS(SetRunSpeed);
    MESSAGE_DECLARE_ID;

public:
    SetRunSpeed();
    ~SetRunSpeed() override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::SetRunSpeed);
