/*
 * Ties the shared speed action to the walk speed attribute; parsing, saving and execution are all
 * inherited.
 */
#include "actions/character/setwalkspeed.h"

#include "actions/behaviour/setwalking.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetWalkSpeed, "Actions::SetWalkSpeed", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetWalkSpeed);

namespace Actions
{
SetWalkSpeed::SetWalkSpeed() :
    SpeedAttributeAction(&Attr::WalkSpeed)
{
}

SetWalkSpeed::~SetWalkSpeed()
{
}
}
