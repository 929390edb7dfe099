#pragma once
//------------------------------------------------------------------------------
//  Actions::ClearBaseAction: a message action: executed, it goes to its
//  entity, whose action player drops its base action (a running one at the
//  next frame, a pending one at once). Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class ClearBaseAction : public VekAction
{
    FOUNDATION_DECLARE_CLASS(ClearBaseAction);
    MESSAGE_DECLARE_ID;

public:
    ClearBaseAction();
    ~ClearBaseAction() override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::ClearBaseAction);
