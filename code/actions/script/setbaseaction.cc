/*
 * Carries one action by reference to an action player and does nothing by itself.
 */
#include "actions/script/setbaseaction.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetBaseAction, "Actions::SetBaseAction", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetBaseAction);

namespace Actions
{
SetBaseAction::SetBaseAction()
{
}

SetBaseAction::~SetBaseAction()
{
}
}
