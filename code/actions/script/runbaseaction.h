#pragma once
//------------------------------------------------------------------------------
//  Actions::RunBaseAction: tells an entity's action player to advance its
//  base action one step, which it does only while no other action is
//  current.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class RunBaseAction : public VekAction
{
    FOUNDATION_DECLARE_CLASS(RunBaseAction);
    MESSAGE_DECLARE_ID;

public:
    RunBaseAction();
    ~RunBaseAction() override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::RunBaseAction);
