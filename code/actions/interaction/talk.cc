/*
 * Adds no Execute of its own, so running it is entirely VekAction's work.
 */
#include "actions/interaction/talk.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::Talk, "Actions::Talk", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::Talk);

namespace Actions
{
//------------------------------------------------------------------------------
Talk::Talk()
{
}

Talk::~Talk()
{
}
}
