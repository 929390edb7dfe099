#include "managers/player/vekpcmanager.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekPcManager, "Managers::VekPcManager", Game::Manager);

namespace Managers
{
VekPcManager* VekPcManager::Singleton = 0;

//------------------------------------------------------------------------------
VekPcManager::VekPcManager()
{
    z_assert(0 == Singleton);
    Singleton = this;
}

VekPcManager::~VekPcManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

VekPcManager* VekPcManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool VekPcManager::HasInstance()
{
    return 0 != Singleton;
}
}
