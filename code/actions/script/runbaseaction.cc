/*
 * Nothing beyond a class identity and a message id is added here; VekAction supplies the
 * behaviour.
 */
#include "actions/script/runbaseaction.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::RunBaseAction, "Actions::RunBaseAction", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::RunBaseAction);

namespace Actions
{
RunBaseAction::RunBaseAction()
{
}

RunBaseAction::~RunBaseAction()
{
}
}
