/*
 * Adds no behaviour to VekAction beyond its own class and message identity.
 */
#include "actions/inventory/setback.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetBack, "Actions::SetBack", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetBack);

namespace Actions
{
//------------------------------------------------------------------------------
SetBack::SetBack()
{
}

SetBack::~SetBack()
{
}
}
