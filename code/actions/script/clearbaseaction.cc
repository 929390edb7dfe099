/*
 * Adds just a class identity and a message id to VekAction, whose behaviour it inherits unchanged.
 */
#include "actions/script/clearbaseaction.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::ClearBaseAction, "Actions::ClearBaseAction", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::ClearBaseAction);

namespace Actions
{
ClearBaseAction::ClearBaseAction()
{
}

ClearBaseAction::~ClearBaseAction()
{
}
}
