#pragma once
//------------------------------------------------------------------------------
//  Actions::DoTurnTo: a story action that makes a person turn to a target
//  entity. It resolves both by name and sends itself to the person, whose
//  behaviour property starts the turn. A name of nobody leaves it without
//  effect. Main thread only.
//------------------------------------------------------------------------------
#include "actions/character/whotargetaction.h"

namespace Actions
{
class DoTurnTo : public WhoTargetAction
{
    FOUNDATION_DECLARE_CLASS(DoTurnTo);
    MESSAGE_DECLARE_ID;

public:
    DoTurnTo();
    ~DoTurnTo() override;

    void Execute() override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::DoTurnTo);
