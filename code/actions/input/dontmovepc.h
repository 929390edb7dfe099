#pragma once
//------------------------------------------------------------------------------
//  Actions::DontMovePc: forbids (false) or allows (true) the player character to walk:
//  "canMove" (required) goes to the input manager's SetMoveState. The flag is
//  saved after the framework part. Main thread only.
//------------------------------------------------------------------------------
#include "actions/input/movestateaction.h"

namespace Actions
{
class DontMovePc : public MoveStateAction
{
    FOUNDATION_DECLARE_CLASS(DontMovePc);
    MESSAGE_DECLARE_ID;

public:
    DontMovePc();
    ~DontMovePc() override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::DontMovePc);
