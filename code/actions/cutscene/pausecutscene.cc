/*
 * Passes a pause request to the cut-scene manager, which holds the state that the request depends
 * on.
 */
#include "actions/cutscene/pausecutscene.h"

#include "kernel/zassert.h"
#include "managers/cutscene/vekcutscenemanager.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::PauseCutscene, "Actions::PauseCutscene", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::PauseCutscene);

namespace Actions
{
//------------------------------------------------------------------------------
void PauseCutscene::AssertValid()
{
    // Tests the manager and not the action's own data, so Execute asserts before the pause request
    // when no cut-scene plays.
    z_assert(Managers::VekCutsceneManager::Instance()->IsCutscenePlaying());
}

//------------------------------------------------------------------------------
void PauseCutscene::Execute()
{
    this->AssertValid();
    Managers::VekCutsceneManager::Instance()->PauseCutscene();
}
}
