/*
 * Supplies only the argument name "ismoving", where true allows walking; MoveStateAction does the
 * rest.
 */
#include "actions/input/setmoving.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetMoving, "Actions::SetMoving", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetMoving);

namespace Actions
{
//------------------------------------------------------------------------------
SetMoving::SetMoving()
{
    this->argName = "ismoving";
}

SetMoving::~SetMoving()
{
}
}
