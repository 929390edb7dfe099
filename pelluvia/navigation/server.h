#pragma once
//------------------------------------------------------------------------------
//  Navigation::Server: the framework's navigation service.
//
//  Holds the current level's navigation map, runs the path searches that
//  moving characters ask for (sliced: 1000 expansion steps when a search
//  starts and 1000 per search every begin-frame), keeps the registered
//  blockades and the per-node count of blockades holding a node disabled,
//  and answers whether a point lies on the walkable area.
//
//  A singleton, created closed by the application. The set-up manager opens
//  it before each world, the level loader hands it the map, world clean-up
//  closes it (dropping the map). Path searches and position tests work in
//  any state: without a map paths are straight two-point lines and every
//  position is valid. Four profilers publish per-frame totals under
//  "/sys/var/". Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "kernel/zprofiler.h"
#include "mathlib/vector3.h"
#include "util/zarray.h"

namespace Navigation
{
class Blockade;
class Map;
class Path3D;
class PathFinder;

class Server : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Navigation::Server);

public:
    // registers the singleton (asserts when one exists) and binds the profilers
    Server();
    // requires a closed server
    ~Server() override;
    // asserts when none exists
    static Server* Instance();
    static bool HasInstance();

    bool Open();
    // drops the map; path tasks and blockades stay in their lists (their owners and the
    // next begin-frame drop them)
    void Close();
    bool IsOpen() const;

    //--- the map ----------------------------------------------------------------------
    // makes m current (m must not be null); a map without nodes cannot be searched and is
    // refused with a logged error: the level then runs without a map
    void SetMap(Map* m);
    // the current map or null
    Map* GetMap() const;

    //--- paths ------------------------------------------------------------------------
    // a path from start to target; it may still be searched for: the caller keeps it and
    // polls IsCompleted. Without a map the straight line, completed at once.
    Ptr<Path3D> FindPath(const vector3& start, const vector3& target);
    // moves the target of the running search producing path (path must not be completed,
    // its search must be running)
    void UpdatePathTarget(Path3D* path, const vector3& newTarget);
    // drops the running search producing path; nothing when it was dropped already. The
    // path stays incomplete. path must not be completed.
    void CancelPathSearch(Path3D* path);
    // searches started by FindPath and not dropped yet
    int GetNumPathTasks() const;

    //--- position test ----------------------------------------------------------------
    // true when p lies from 1 unit below to 3 units above a triangle of mutually linked
    // nodes around its nearest enabled node (closer than 3.0); always true without a map
    bool IsValidPosition(const vector3& p);

    //--- blockades --------------------------------------------------------------------
    // held by the server until removed; a blockade is registered once
    void AddBlockade(Blockade* blockade);
    void RemoveBlockade(Blockade* blockade);
    int GetNumBlockades() const;
    // the blockades' bookkeeping on the current map: a node is disabled while at least one
    // blockade holds it and enabled again when the last one lets it go
    void HoldNode(int nodeIndex);
    void ReleaseNode(int nodeIndex);
    // how many blockades hold the node disabled (0 for an index outside the map)
    int GetNodeHoldCount(int nodeIndex) const;

    //--- per frame --------------------------------------------------------------------
    // zeroes the profilers, drops finished searches and gives every other one 1000 steps
    void OnBeginFrame();
    void OnEndFrame();
    // the map, the running searches and the blockades as debug drawing
    void RenderDebug();

    // expansion steps a search gets when it starts and every begin-frame
    static const int StepsPerSlice = 1000;

private:
    // the task producing path, its index in pathTasks, or InvalidIndex
    int FindTaskIndex(const Path3D* path) const;
    // one slice of a task's search, timed as search steps
    void ContinueSearch(PathFinder* task);

    static Server* Singleton;

    zProfiler profSearchStep;      // PathFinder::FindPath calls
    zProfiler profStartSearch;     // path-finder set-up and target changes
    bool isOpen;
    Ptr<Map> map;
    zArray<Ptr<PathFinder>> pathTasks;
    zArray<Ptr<Blockade>> blockades;
    zProfiler profMakePath;        // FindPath, UpdatePathTarget and the per-frame continuation
    zProfiler profIsOnMap;         // IsValidPosition
    zArray<int> nodeHoldCounts;    // per node of map: the blockades holding it disabled
};

//------------------------------------------------------------------------------
inline bool Server::IsOpen() const
{
    return this->isOpen;
}

inline Map* Server::GetMap() const
{
    return this->map.get_unsafe();
}

inline int Server::GetNumPathTasks() const
{
    return this->pathTasks.Size();
}

inline int Server::GetNumBlockades() const
{
    return this->blockades.Size();
}
}
