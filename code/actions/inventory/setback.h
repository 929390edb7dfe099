#pragma once
//------------------------------------------------------------------------------
//  Actions::SetBack: puts an item back into the world as it was: handed to
//  its entity, whose item graphics and physics properties make it visible
//  and physical again. No arguments of its own; saves nothing more.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class SetBack : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetBack);
    MESSAGE_DECLARE_ID;

public:
    SetBack();
    ~SetBack() override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::SetBack);
