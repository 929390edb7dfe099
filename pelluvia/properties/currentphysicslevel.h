#pragma once
//------------------------------------------------------------------------------
//  The physics properties act on the physics level of the level loaded now,
//  which exists from loading to leaving: a property that finds none is used
//  out of its time.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "physics/level.h"
#include "physics/server.h"

namespace Properties
{
inline Physics::Level* CurrentPhysicsLevel()
{
    Physics::Level* physicsLevel = Physics::Server::Instance()->GetLevel();
    z_assert(physicsLevel);
    return physicsLevel;
}
}
