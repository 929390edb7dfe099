/*
 * Keeps a dictionary from path name to a list of entities, which AddWaypoint fills and the two
 * getters read. A path's entry is made together with its first waypoint, so a path that is found
 * has at least one. Nothing here takes a waypoint out again, so an index names the same entity for
 * as long as the manager lives.
 */
#include "managers/player/waypointmanager.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::WaypointManager, "Managers::WaypointManager", Game::Manager);

namespace Attr
{
const StringAttributeDefinition WaypointPathName("WaypointPathName", ReadOnly, zString());
}

namespace Managers
{
WaypointManager* WaypointManager::Singleton = 0;

//------------------------------------------------------------------------------
WaypointManager::WaypointManager()
{
    z_assert(0 == Singleton);
    Singleton = this;
}

WaypointManager::~WaypointManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

WaypointManager* WaypointManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool WaypointManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void WaypointManager::OnActivate()
{
    Game::Manager::OnActivate();
}

void WaypointManager::OnDeactivate()
{
    Game::Manager::OnDeactivate();
}

//------------------------------------------------------------------------------
void WaypointManager::AddWaypoint(Game::Entity* entity)
{
    z_assert(0 != entity);
    // The name is read only here: changing the attribute afterwards does not move the entity to
    // another path.
    const zString name = entity->GetString(Attr::WaypointPathName);
    if (!this->paths.Contains(name))
    {
        Path path;
        path.name = name;
        this->paths.Add(name, path);
    }
    this->paths[name].waypoints.Append(entity);
}

void WaypointManager::RemoveWaypoint(Game::Entity* /*entity*/)
{
}

//------------------------------------------------------------------------------
int WaypointManager::GetNumWaypoints(const zString& pathName) const
{
    // An unknown path is told apart before the dictionary is indexed. After three waypoints were
    // added to a path the answer is 3, and the valid indexes are 0 to 2.
    if (!this->paths.Contains(pathName))
    {
        return -1;
    }
    return this->paths[pathName].waypoints.Size();
}

//------------------------------------------------------------------------------
//  A negative index is answered like one past the end: there is no such
//  waypoint.
//------------------------------------------------------------------------------
Game::Entity* WaypointManager::GetWaypoint(const zString& pathName, int index) const
{
    if (!this->paths.Contains(pathName))
    {
        return 0;
    }
    const zArray<Ptr<Game::Entity>>& waypoints = this->paths[pathName].waypoints;
    // With three waypoints, index 2 gives the last one and 3 gives null.
    if (index < 0 || index >= waypoints.Size())
    {
        return 0;
    }
    return waypoints[index].get_unsafe();
}
}
