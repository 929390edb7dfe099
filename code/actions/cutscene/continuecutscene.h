#pragma once
//------------------------------------------------------------------------------
//  Actions::ContinueCutscene: lets the clock of the running in-game
//  cut-scene go on after a pause; without one it does nothing.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class ContinueCutscene : public VekAction
{
    FOUNDATION_DECLARE_CLASS(ContinueCutscene);
    MESSAGE_DECLARE_ID;

public:
    void Execute() override;
    // nothing to check
    void AssertValid() override;
    bool Validate(Ptr<Util::InfoLog> log) override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::ContinueCutscene);
