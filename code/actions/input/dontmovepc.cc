/*
 * Supplies only the argument name "canMove", where false forbids walking; MoveStateAction parses,
 * executes and saves the flag.
 */
#include "actions/input/dontmovepc.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::DontMovePc, "Actions::DontMovePc", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::DontMovePc);

namespace Actions
{
//------------------------------------------------------------------------------
DontMovePc::DontMovePc()
{
    this->argName = "canMove";
}

DontMovePc::~DontMovePc()
{
}
}
