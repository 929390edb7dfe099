#pragma once
//------------------------------------------------------------------------------
//  Actions::PauseCutscene: pauses the running in-game cut-scene; a movie or
//  a paused scene stays as it is. Only while a cut-scene plays.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class PauseCutscene : public VekAction
{
    FOUNDATION_DECLARE_CLASS(PauseCutscene);
    MESSAGE_DECLARE_ID;

public:
    void Execute() override;
    // a cut-scene plays
    void AssertValid() override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::PauseCutscene);
