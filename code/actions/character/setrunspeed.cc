/*
 * Ties the base's speed handling to one attribute, RunSpeed, by passing its address to the base's
 * constructor.
 */
#include "actions/character/setrunspeed.h"

#include "actions/behaviour/setrunning.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetRunSpeed, "Actions::SetRunSpeed", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetRunSpeed);

namespace Actions
{
SetRunSpeed::SetRunSpeed() :
    SpeedAttributeAction(&Attr::RunSpeed)
{
}

SetRunSpeed::~SetRunSpeed()
{
}
}
