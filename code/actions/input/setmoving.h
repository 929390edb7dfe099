#pragma once
//------------------------------------------------------------------------------
//  Actions::SetMoving: lets the player character walk (true) or stops it from walking (false):
//  "ismoving" (required) goes to the input manager's SetMoveState. The flag is
//  saved after the framework part. Main thread only.
//------------------------------------------------------------------------------
#include "actions/input/movestateaction.h"

namespace Actions
{
class SetMoving : public MoveStateAction
{
    FOUNDATION_DECLARE_CLASS(SetMoving);
    MESSAGE_DECLARE_ID;

public:
    SetMoving();
    ~SetMoving() override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::SetMoving);
