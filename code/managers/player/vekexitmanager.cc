/*
 * Collects exit entities in a list reached through a singleton pointer, which the constructor sets
 * and the destructor clears; Instance asserts outside that span.
 */
#include "managers/player/vekexitmanager.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekExitManager, "Managers::VekExitManager", Game::Manager);

namespace Managers
{
VekExitManager* VekExitManager::Singleton = 0;

//------------------------------------------------------------------------------
VekExitManager::VekExitManager()
{
    z_assert(0 == Singleton);
    Singleton = this;
}

VekExitManager::~VekExitManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

VekExitManager* VekExitManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool VekExitManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void VekExitManager::AddExit(Game::Entity* entity)
{
    // Null is refused here, before it can enter the list; an entity added twice is listed twice.
    z_assert(0 != entity);
    this->exits.Append(entity);
}
}
