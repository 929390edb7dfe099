#pragma once
//------------------------------------------------------------------------------
//  Navigation::PathFinder: one A* search across a navigation map from the
//  node nearest to a start point to the node nearest to a target point, run
//  in slices of a given number of expansion steps so that a long search can
//  go on over several frames. The result is a Path3D, smoothed and thinned,
//  ending exactly at the requested target point.
//
//  Link costs are horizontal distances (height differences cost nothing);
//  the estimate is the octile distance to the target plus a small tie-break
//  that prefers nodes near the straight start-target line. The open list is
//  a block of node indices sorted by total cost from highest to lowest, so
//  the cheapest is taken from the end; among equal costs the node queued
//  first is taken first. Disabled nodes (blockades) are never entered.
//
//  A path finder serves one search: Invalid -> Searching -> Finished. Its
//  owner (the navigation server) times the calls with its profilers.
//  Main thread only.
//------------------------------------------------------------------------------
#include <cmath>

#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "mathlib/vector3.h"
#include "navigation/map.h"
#include "navigation/path3d.h"
#include "util/zfixedarray.h"

namespace Navigation
{
class PathFinder : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Navigation::PathFinder);

public:
    enum State
    {
        Invalid = 0,     // created, not started
        Searching = 1,
        Finished = 2,
    };

    // an open list with room for 32 entries
    PathFinder();
    ~PathFinder() override;

    // prepares a search on map; finishes at once with the straight line [start, target]
    // when either point is 3.0 or more from every node
    void StartSearch(Map* map, const vector3& start, const vector3& target);
    // up to numSteps expansions of a running search; finishes the path when the target
    // node is reached or the open list runs empty
    void FindPath(int numSteps);
    // moves the target of a running search without starting over
    void UpdateTarget(const vector3& newTarget);

    int GetState() const;
    Path3D* GetPath() const;

    // draws the queued nodes of a running search, blue near the start, red near the target
    void RenderDebug();

    // the octile distance in the x-z plane with the diagonal cost of the float one step
    // above the float nearest to the square root of 2
    static float OctileDistance(float dx, float dz);
    // 0.01 times the absolute x-z cross product of (point - target) and (start - target)
    static float TieBreak(const vector3& point, const vector3& start, const vector3& target);
    // the point between p1 and p2 of the four-point interpolating curve through p0..p3
    static vector3 Midpoint(const vector3& p0, const vector3& p1, const vector3& p2, const vector3& p3);
    // the distance of two points in the x-z plane
    static float NodeDistance(const vector3& a, const vector3& b);

private:
    // per-node search state, indexed like the map's nodes
    struct SearchNode
    {
        int from;
        float cost;
        float heuristic;   // 0: not computed yet
        float totalcost;
        bool queued;
    };

    // nearest nodes to startPos and targetPos; asserts a non-empty map
    void FindStartAndTargetNodes();
    // every search record back to its start value, the open list emptied
    void Reset();
    // the estimate of a node's remaining cost for the current target
    float Heuristic(const vector3& pos) const;
    // queues node (or moves it) with the given cost, keeping the list sorted
    void Enqueue(int node, float cost);
    // removes and returns the cheapest queued node; -1 when none
    int Dequeue();
    // the first list position whose total cost is lower than or equal to totalCost
    int FindQueuePosition(float totalCost) const;
    // fills the path from the search records (or [target] when nothing was found)
    void BuildPath();
    // a finished, completed path of the given points
    void FinishWith(const zArray<vector3>& wayPoints);

    int state;
    Ptr<Path3D> path;
    Ptr<Map> map;
    zFixedArray<SearchNode> nodes;
    int* queue;
    int queueCount;
    int queueCapacity;
    int startNode;
    int targetNode;
    int currentNode;
    vector3 startPos;
    vector3 targetPos;
};

//------------------------------------------------------------------------------
inline int PathFinder::GetState() const
{
    return this->state;
}

inline float PathFinder::OctileDistance(float dx, float dz)
{
    const float m = dx < dz ? dx : dz;
    return m * 1.4142137f + (dx + dz - 2.0f * m);
}

inline float PathFinder::TieBreak(const vector3& point, const vector3& start, const vector3& target)
{
    const float c = (point.x - target.x) * (start.z - target.z) - (start.x - target.x) * (point.z - target.z);
    return (c < 0.0f ? -c : c) * 0.01f;
}

inline vector3 PathFinder::Midpoint(const vector3& p0, const vector3& p1, const vector3& p2, const vector3& p3)
{
    return (p1 * 9.0f + p2 * 9.0f - p0 - p3) * (1.0f / 16.0f);
}

inline float PathFinder::NodeDistance(const vector3& a, const vector3& b)
{
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

inline Path3D* PathFinder::GetPath() const
{
    return this->path.isvalid() ? this->path.get() : nullptr;
}
}
