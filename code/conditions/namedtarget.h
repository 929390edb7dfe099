#pragma once
//------------------------------------------------------------------------------
//  Conditions::TakeNamedTarget: the lookup of the conditions that name the
//  entity they test ("who", "itemName", "object", "entity"): the first
//  loaded, live entity whose "Name" is the name becomes the condition's
//  entity (and stays it afterwards). False when there is none: the
//  condition is then false. Main thread only.
//------------------------------------------------------------------------------
#include "story/condition.h"
#include "util/zstring.h"

namespace Conditions
{
bool TakeNamedTarget(Condition* condition, const zString& name);
}
