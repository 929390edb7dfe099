/*
 * Forwards a request to continue to the cut-scene manager and keeps no state of its own.
 */
#include "actions/cutscene/continuecutscene.h"

#include "managers/cutscene/vekcutscenemanager.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::ContinueCutscene, "Actions::ContinueCutscene", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::ContinueCutscene);

namespace Actions
{
//------------------------------------------------------------------------------
void ContinueCutscene::AssertValid()
{
}

// Accepts every state, since continuing without a cut-scene is allowed; PauseCutscene, by
// contrast, asserts that one is playing.
bool ContinueCutscene::Validate(Ptr<Util::InfoLog>)
{
    return true;
}

//------------------------------------------------------------------------------
void ContinueCutscene::Execute()
{
    this->AssertValid();
    Managers::VekCutsceneManager::Instance()->ContinueCutscene();
}
}
