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
//  a 4-ary heap keyed by total cost and then by the order of queueing, so
//  among equal costs the node queued first is taken first, and a node queued
//  again with a lower cost goes behind the others of its new total as if it
//  had left and come back. Its old entry stays in the heap, marked stale by
//  the node's record, and is skipped when it comes up: cheaper than finding
//  and removing it. Disabled nodes (blockades) are never entered.
//
//  Which nodes a search steps to from a node is one rule, kept in
//  pathfinder.cc; FindReachable walks the same rule without costs and says
//  whether a search would find a target, for the walk cursor through
//  Map::Reaches, so that the cursor and the click never disagree.
//
//  A path finder serves one search: Invalid -> Searching -> Finished. Its
//  owner (the navigation server) times the calls with its profilers.
//  Main thread only.
//------------------------------------------------------------------------------
#include <cstdint>
#include <cstring>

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

    // every node a search from node from (a valid index) finds, as 1 in reached (resized to
    // the map's nodes, 0 elsewhere): the start itself, and what the search's steps lead to
    static void FindReachable(const Map::LinkTable& links, int from, zArray<unsigned char>& reached);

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
        float heuristic;          // 0: not computed yet
        float totalcost;
        unsigned int queuedAs;    // the order number of the node's live open-list entry; 0: not queued
    };
    // one open-list entry; stale once the node's record names another order number
    struct QueueEntry
    {
        // The node's total cost when it was queued in the high half, its order number in
        // the low half: total costs are never negative, and the bits of such floats order
        // as the floats do, so one integer comparison orders by cost and then by
        // queueing, and no two keys are equal.
        uint64_t key;
        int node;
    };
    static uint64_t QueueKey(float totalcost, unsigned int order);
    static unsigned int QueueOrder(uint64_t key);
    // puts entry into the heap
    void PushQueue(QueueEntry entry);
    // takes the entry with the lowest key out of the non-empty heap
    QueueEntry PopQueue();

    // nearest nodes to startPos and targetPos; asserts a non-empty map
    void FindStartAndTargetNodes();
    // every search record back to its start value, the open list emptied
    void Reset();
    // the estimate of a node's remaining cost for the current target
    float Heuristic(const vector3& pos) const;
    // queues node (or queues it again) with the given cost
    void Enqueue(int node, float cost);
    // removes and returns the cheapest queued node, the earliest queued among equals; -1
    // when none
    int Dequeue();
    // drops the stale entries, takes the live ones' total costs from their records and
    // rebuilds the heap (after the estimates changed)
    void RebuildQueue();
    // fills the path from the search records (or [target] when nothing was found)
    void BuildPath();
    // a finished, completed path of the given points
    void FinishWith(const zArray<vector3>& wayPoints);

    int state;
    Ptr<Path3D> path;
    Ptr<Map> map;
    zFixedArray<SearchNode> nodes;
    QueueEntry* queue;
    int queueCount;               // entries in the heap, stale ones included
    int queueCapacity;
    unsigned int queueOrder;      // the order number of the latest entry; 0 before the first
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
    return Map::LinkCost(a, b);
}

inline uint64_t PathFinder::QueueKey(float totalcost, unsigned int order)
{
    uint32_t bits;
    std::memcpy(&bits, &totalcost, sizeof(bits));
    return (uint64_t(bits) << 32) | order;
}

inline unsigned int PathFinder::QueueOrder(uint64_t key)
{
    return static_cast<unsigned int>(key & 0xffffffffu);
}

inline Path3D* PathFinder::GetPath() const
{
    return this->path.isvalid() ? this->path.get() : nullptr;
}
}
