#pragma once
//------------------------------------------------------------------------------
//  Managers::WaypointManager: the level's waypoints, grouped by the path
//  they belong to ("WaypointPathName"), in the order their entities were
//  activated. The path-following actions walk a path's waypoints by index.
//  A waypoint stays registered until the manager goes: a path keeps its
//  shape while one of its entities sleeps.
//
//  A singleton created with the other game managers. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/manager.h"
#include "util/zarray.h"
#include "util/zdictionary.h"
#include "util/zstring.h"

namespace Managers
{
class WaypointManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(WaypointManager);

public:
    // fatal when one exists already
    WaypointManager();
    ~WaypointManager() override;
    // fatal when none exists
    static WaypointManager* Instance();
    static bool HasInstance();

    void OnActivate() override;
    void OnDeactivate() override;

    // appends the entity to the path its "WaypointPathName" names
    void AddWaypoint(Game::Entity* entity);
    // nothing: the waypoint stays in its path
    void RemoveWaypoint(Game::Entity* entity);
    // -1 for a path without waypoints
    int GetNumWaypoints(const zString& pathName) const;
    // null for an unknown path or an index outside 0 to the count less one
    Game::Entity* GetWaypoint(const zString& pathName, int index) const;

private:
    struct Path
    {
        zString name;
        zArray<Ptr<Game::Entity>> waypoints;
    };

    static WaypointManager* Singleton;

    zDictionary<zString, Path> paths;
};
}

namespace Attr
{
// the path a waypoint belongs to
extern const StringAttributeDefinition WaypointPathName;
}
