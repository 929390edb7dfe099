//------------------------------------------------------------------------------
//  navigation/pathfinder.cc
//------------------------------------------------------------------------------
#include "navigation/pathfinder.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "gfx2/zgfxserver2.h"
#include "kernel/zlog.h"
#include "kernel/zmemory.h"
#include "mathlib/line3.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector4.h"

FOUNDATION_IMPLEMENT_CLASS(Navigation::PathFinder, "Navigation::PathFinder", Foundation::RefCounted);

namespace Navigation
{
namespace
{
// the cost of a node nobody has reached yet
const float Unreached = FLT_MAX;
// the open list's first block
const int InitialQueueCapacity = 32;
// a point closer than this to the line through its neighbours on the way back is dropped
const float StraightLineTolerance = 0.2f;
}

//------------------------------------------------------------------------------
PathFinder::PathFinder() :
    state(Invalid),
    queue(static_cast<int*>(zMemAlloc(InitialQueueCapacity * sizeof(int)))),
    queueCount(0),
    queueCapacity(InitialQueueCapacity),
    startNode(-1),
    targetNode(-1),
    currentNode(-1)
{
}

PathFinder::~PathFinder()
{
    z_assert(this->queue);
    zMemFree(this->queue);
    this->queue = 0;
}

//------------------------------------------------------------------------------
// Inline (as the other helpers of the search loop below): an exported member of the
// shared library could be replaced at load time, so the compiler would not inline it.
inline float PathFinder::Heuristic(const vector3& pos) const
{
    return OctileDistance(std::fabs(pos.x - this->targetPos.x), std::fabs(pos.z - this->targetPos.z)) +
           TieBreak(pos, this->startPos, this->targetPos);
}

//------------------------------------------------------------------------------
void PathFinder::FindStartAndTargetNodes()
{
    z_assert(!this->map->IsEmpty());
    this->startNode = this->map->FindNode(this->startPos);
    this->targetNode = this->map->FindNode(this->targetPos);
}

void PathFinder::Reset()
{
    z_assert(this->map.isvalid());
    z_assert(this->nodes.Size() == this->map->GetNumNodes());
    const SearchNode fresh = { -1, Unreached, 0.0f, Unreached, false };
    this->nodes.Fill(fresh);
    this->queueCount = 0;
}

//------------------------------------------------------------------------------
//  The open list is sorted from the highest total cost down, so the cheapest
//  node is the last entry and taking it moves nothing.
//------------------------------------------------------------------------------
inline int PathFinder::FindQueuePosition(float totalCost) const
{
    int lo = 0;
    int hi = this->queueCount;
    while (lo != hi)
    {
        const int mid = (lo + hi) / 2;
        if (totalCost < this->nodes[this->queue[mid]].totalcost)
        {
            lo = mid + 1;
        }
        else
        {
            hi = mid;
        }
    }
    return lo;
}

inline void PathFinder::Enqueue(int node, float cost)
{
    SearchNode& record = this->nodes[node];
    if (record.queued)
    {
        int index = this->FindQueuePosition(record.totalcost);
        while (index < this->queueCount && this->queue[index] != node)
        {
            index++;
        }
        z_assert(index < this->queueCount);
        std::memmove(this->queue + index, this->queue + index + 1, size_t(this->queueCount - index - 1) * sizeof(int));
        this->queueCount--;
    }
    if (this->queueCount == this->queueCapacity)
    {
        this->queueCapacity *= 2;
        int* grown = static_cast<int*>(zMemAlloc(size_t(this->queueCapacity) * sizeof(int)));
        z_assert(0 != grown);
        std::memcpy(grown, this->queue, size_t(this->queueCount) * sizeof(int));
        zMemFree(this->queue);
        this->queue = grown;
    }
    if (0.0f == record.heuristic)
    {
        record.heuristic = this->Heuristic(this->map->GetNode(node).position);
    }
    record.cost = cost;
    record.totalcost = cost + record.heuristic;
    record.queued = true;

    // in front of every entry of equal cost: those were queued earlier and leave first
    const int index = this->FindQueuePosition(record.totalcost);
    z_assert(index == 0 || this->nodes[this->queue[index - 1]].totalcost > record.totalcost);
    z_assert(index == this->queueCount || this->nodes[this->queue[index]].totalcost <= record.totalcost);
    std::memmove(this->queue + index + 1, this->queue + index, size_t(this->queueCount - index) * sizeof(int));
    this->queue[index] = node;
    this->queueCount++;
}

inline int PathFinder::Dequeue()
{
    if (0 == this->queueCount)
    {
        return -1;
    }
    const int node = this->queue[--this->queueCount];
    this->nodes[node].queued = false;
    return node;
}

//------------------------------------------------------------------------------
void PathFinder::StartSearch(Map* searchMap, const vector3& start, const vector3& target)
{
    z_assert(Invalid == this->state);
    z_assert(0 != searchMap);
    z_assert(0 != this->queue);

    this->map = searchMap;
    this->nodes.SetSize(searchMap->GetNumNodes());
    this->state = Searching;
    this->startPos = start;
    this->targetPos = target;
    this->path = Path3D::Create();
    this->path->target = target;
    this->path->completed = false;

    this->FindStartAndTargetNodes();
    if (-1 != this->startNode && -1 != this->targetNode)
    {
        z_assert(this->startNode >= 0 && this->startNode < this->map->GetNumNodes());
        z_assert(this->targetNode >= 0 && this->targetNode < this->map->GetNumNodes());
        this->Reset();
        this->Enqueue(this->startNode, 0.0f);
    }
    else
    {
        // off the map: walk straight
        zArray<vector3> line;
        line.Append(start);
        line.Append(target);
        this->FinishWith(line);
    }
}

//------------------------------------------------------------------------------
//  A dequeued node that is disabled or has no links still uses a step, so a
//  slice's work stays bounded; taking the target or finding the list empty
//  does not.
//------------------------------------------------------------------------------
void PathFinder::FindPath(int numSteps)
{
    z_assert(0 < numSteps);
    z_assert(Searching == this->state);
    z_assert(-1 != this->startNode);
    z_assert(-1 != this->targetNode);

    bool done = false;
    while (numSteps > 0)
    {
        const int c = this->Dequeue();
        this->currentNode = c;
        if (-1 == c || c == this->targetNode)
        {
            done = true;
            break;
        }
        numSteps--;
        const Map::Node& mapNode = this->map->GetNode(c);
        if (!mapNode.enabled)
        {
            continue;
        }
        if (mapNode.neighbors.IsEmpty())
        {
            LogPrintf("PathFinder::FindPath: Found node without neighbors!\n");
            continue;
        }
        for (int neighborNode : mapNode.neighbors)
        {
            const Map::Node& neighbor = this->map->GetNode(neighborNode);
            if (!neighbor.enabled)
            {
                continue;
            }
            const SearchNode& currentPathNode = this->nodes[c];
            const float newCost = currentPathNode.cost + NodeDistance(mapNode.position, neighbor.position);
            if (this->nodes[neighborNode].cost > newCost)
            {
                z_assert(neighborNode != currentPathNode.from);
                this->nodes[neighborNode].from = c;
                this->Enqueue(neighborNode, newCost);
            }
        }
    }
    if (done)
    {
        this->BuildPath();
    }
}

//------------------------------------------------------------------------------
void PathFinder::UpdateTarget(const vector3& newTarget)
{
    z_assert(this->map.isvalid());
    z_assert(this->path.isvalid());
    z_assert(Searching == this->state);

    this->targetPos = newTarget;
    this->FindStartAndTargetNodes();
    if (-1 != this->startNode && -1 != this->targetNode)
    {
        z_assert(this->startNode >= 0 && this->startNode < this->map->GetNumNodes());
        z_assert(this->targetNode >= 0 && this->targetNode < this->map->GetNumNodes());
        this->path->target = newTarget;
        for (int i = 0; i < this->nodes.Size(); i++)
        {
            SearchNode& record = this->nodes[i];
            record.heuristic = this->Heuristic(this->map->GetNode(i).position);
            if (Unreached != record.cost)
            {
                record.totalcost = record.cost + record.heuristic;
            }
        }
        if (this->queueCount > 0)
        {
            std::sort(this->queue, this->queue + this->queueCount,
                      [this](int a, int b) { return this->nodes[a].totalcost > this->nodes[b].totalcost; });
        }
    }
    else
    {
        zArray<vector3> line;
        line.Append(this->startPos);
        line.Append(newTarget);
        this->FinishWith(line);
    }
}

//------------------------------------------------------------------------------
void PathFinder::FinishWith(const zArray<vector3>& wayPoints)
{
    this->path->Complete(wayPoints, this->targetPos);
    this->state = Finished;
}

//------------------------------------------------------------------------------
//  The way is collected from the target back to the start. Runs of nearly
//  collinear nodes are shortened on the way, then corners that hardly turn
//  are thinned out, and a point of the interpolating curve is put between
//  each pair of the remaining points so that characters walk round bends.
//------------------------------------------------------------------------------
void PathFinder::BuildPath()
{
    z_assert(Searching == this->state);
    if (-1 == this->currentNode)
    {
        // the target cannot be reached: the character walks towards it as far as it can
        zArray<vector3> onlyTarget;
        onlyTarget.Append(this->targetPos);
        this->FinishWith(onlyTarget);
        return;
    }
    z_assert(this->targetNode == this->currentNode);

    zArray<vector3> back;
    int i = 0;
    for (int n = this->targetNode; -1 != n; n = this->nodes[n].from, i++)
    {
        const vector3& p = this->map->GetNode(n).position;
        if ((i & 1) && i > 2 && line3(back[back.Size() - 2], p).distance(back.Back()) < StraightLineTolerance)
        {
            back.Back() = p;
        }
        else
        {
            back.Append(p);
        }
    }

    auto direction = [](const vector3& from, const vector3& to) {
        vector3 d = to - from;
        d.norm();
        return d;
    };
    int q = 0;
    while (q < back.Size() - 3)
    {
        const vector3 e1 = direction(back[q], back[q + 1]);
        const vector3 e2 = direction(back[q + 1], back[q + 2]);
        const vector3 e3 = direction(back[q + 2], back[q + 3]);
        if (dot(e1, e3) > 0.9f && dot(e1, e2) > 0.4f)
        {
            back.Erase(q + 2);
            back.Erase(q + 1);
        }
        else
        {
            q++;
        }
    }

    const int last = back.Size() - 1;
    zArray<vector3> midpoints;
    if (back.Size() > 2)
    {
        for (int k = 0; k < last; k++)
        {
            const vector3& p0 = back[k > 0 ? k - 1 : 0];
            const vector3& p3 = back[k + 2 <= last ? k + 2 : last];
            midpoints.Append(Midpoint(p0, back[k], back[k + 1], p3));
        }
    }
    zArray<vector3> points(back.Size() + midpoints.Size() + 1, 16);
    points.Append(back[last]);
    for (int k = last - 1; k >= 0; k--)
    {
        if (!midpoints.IsEmpty())
        {
            points.Append(midpoints[k]);
        }
        points.Append(back[k]);
    }
    points.Append(this->targetPos);
    this->FinishWith(points);
}

//------------------------------------------------------------------------------
void PathFinder::RenderDebug()
{
    if (Searching != this->state || 0 == this->queueCount)
    {
        return;
    }
    const float startHeuristic = this->nodes[this->startNode].heuristic;
    zGfxServer2* gfx = zGfxServer2::Instance();
    gfx->BeginShapes();
    for (int i = 0; i < this->queueCount; i++)
    {
        const int node = this->queue[i];
        const float f = startHeuristic > 0.0f ? std::min(1.0f, this->nodes[node].heuristic / startHeuristic) : 1.0f;
        matrix44 m;
        m.scale(vector3(0.1f, 0.1f, 0.1f));
        m.translate(this->map->GetNode(node).position + vector3(0.0f, 0.1f, 0.0f));
        gfx->DrawShape(zGfxServer2::Box, m, vector4(1.0f - f, 0.0f, f, 1.0f));
    }
    gfx->EndShapes();
}
}
