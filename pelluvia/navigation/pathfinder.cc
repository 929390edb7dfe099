//------------------------------------------------------------------------------
//  navigation/pathfinder.cc
//------------------------------------------------------------------------------
#include "navigation/pathfinder.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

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

// The search's one rule of where it goes from node c: over each of c's links, in link order,
// to an enabled node, and nowhere from a disabled one. step(target, link) is called for each.
// A search and FindReachable both walk by it, so what the cursor promises is what a click finds.
template<class STEP> inline void ForEachStep(const int* linkStarts, const int* linkTargets,
                                             const unsigned char* enabled, int c, STEP step)
{
    if (!enabled[c])
    {
        return;
    }
    const int endLink = linkStarts[c + 1];
    for (int k = linkStarts[c]; k < endLink; k++)
    {
        const int target = linkTargets[k];
        if (enabled[target])
        {
            step(target, k);
        }
    }
}
}

//------------------------------------------------------------------------------
PathFinder::PathFinder() :
    state(Invalid),
    queue(static_cast<QueueEntry*>(zMemAlloc(InitialQueueCapacity * sizeof(QueueEntry)))),
    queueCount(0),
    queueCapacity(InitialQueueCapacity),
    queueOrder(0),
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
    const SearchNode fresh = { -1, Unreached, 0.0f, Unreached, 0 };
    this->nodes.Fill(fresh);
    this->queueCount = 0;
    this->queueOrder = 0;
}

//------------------------------------------------------------------------------
//  A 4-ary heap: half the levels of a binary one, and the four children of an
//  entry share a cache line or two, which pays on the many pops of a search.
//------------------------------------------------------------------------------
inline void PathFinder::PushQueue(QueueEntry entry)
{
    if (this->queueCount == this->queueCapacity)
    {
        this->queueCapacity *= 2;
        QueueEntry* grown = static_cast<QueueEntry*>(zMemAlloc(size_t(this->queueCapacity) * sizeof(QueueEntry)));
        z_assert(0 != grown);
        std::memcpy(grown, this->queue, size_t(this->queueCount) * sizeof(QueueEntry));
        zMemFree(this->queue);
        this->queue = grown;
    }
    QueueEntry* heap = this->queue;
    int i = this->queueCount++;
    while (i > 0)
    {
        const int parent = (i - 1) / 4;
        if (heap[parent].key < entry.key)
        {
            break;
        }
        heap[i] = heap[parent];
        i = parent;
    }
    heap[i] = entry;
}

inline PathFinder::QueueEntry PathFinder::PopQueue()
{
    QueueEntry* heap = this->queue;
    const QueueEntry top = heap[0];
    const int count = --this->queueCount;
    const QueueEntry last = heap[count];
    int i = 0;
    for (;;)
    {
        const int firstChild = 4 * i + 1;
        int least;
        uint64_t leastKey;
        if (firstChild + 4 <= count)
        {
            // all four children: a tournament of selects, which the processor need not guess
            const uint64_t k0 = heap[firstChild].key, k1 = heap[firstChild + 1].key;
            const uint64_t k2 = heap[firstChild + 2].key, k3 = heap[firstChild + 3].key;
            const int a = k1 < k0 ? firstChild + 1 : firstChild;
            const uint64_t ka = k1 < k0 ? k1 : k0;
            const int b = k3 < k2 ? firstChild + 3 : firstChild + 2;
            const uint64_t kb = k3 < k2 ? k3 : k2;
            least = kb < ka ? b : a;
            leastKey = kb < ka ? kb : ka;
        }
        else if (firstChild < count)
        {
            least = firstChild;
            leastKey = heap[firstChild].key;
            for (int c = firstChild + 1; c < count; c++)
            {
                if (heap[c].key < leastKey)
                {
                    least = c;
                    leastKey = heap[c].key;
                }
            }
        }
        else
        {
            break;
        }
        if (last.key < leastKey)
        {
            break;
        }
        heap[i] = heap[least];
        i = least;
    }
    heap[i] = last;
    return top;
}

//------------------------------------------------------------------------------
//  A node queued again leaves its old entry behind instead of searching the
//  heap for it; the entry's order number no longer matches the record's, so
//  Dequeue drops it when it surfaces. There is at most one stale entry per
//  cost improvement, and each search has a finder of its own, so the heap
//  stays within a small multiple of the nodes reached.
//------------------------------------------------------------------------------
inline void PathFinder::Enqueue(int node, float cost)
{
    SearchNode& record = this->nodes[node];
    if (0.0f == record.heuristic)
    {
        record.heuristic = this->Heuristic(this->map->GetNode(node).position);
    }
    record.cost = cost;
    record.totalcost = cost + record.heuristic;
    record.queuedAs = ++this->queueOrder;
    z_assert(0 != this->queueOrder);
    this->PushQueue({ QueueKey(record.totalcost, record.queuedAs), node });
}

inline int PathFinder::Dequeue()
{
    while (this->queueCount > 0)
    {
        const QueueEntry entry = this->PopQueue();
        SearchNode& record = this->nodes[entry.node];
        if (record.queuedAs == QueueOrder(entry.key))
        {
            record.queuedAs = 0;
            return entry.node;
        }
    }
    return -1;
}

void PathFinder::RebuildQueue()
{
    const int numEntries = this->queueCount;
    int live = 0;
    for (int i = 0; i < numEntries; i++)
    {
        const QueueEntry& entry = this->queue[i];
        const SearchNode& record = this->nodes[entry.node];
        if (record.queuedAs == QueueOrder(entry.key))
        {
            this->queue[live++] = { QueueKey(record.totalcost, record.queuedAs), entry.node };
        }
    }
    // The live entries are pushed again where they lie: pushing entry i moves only entries
    // before it, which hold the heap built so far.
    this->queueCount = 0;
    for (int i = 0; i < live; i++)
    {
        this->PushQueue(this->queue[i]);
    }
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

    // The map's link table and the records are read through plain pointers: every link
    // index was checked when the table was built and the records match the map's nodes.
    const Map::LinkTable& links = this->map->GetLinkTable();
    z_assert(links.enabled.Size() == this->nodes.Size());
    const int* linkStarts = links.starts.Begin();
    const int* linkTargets = links.targets.Begin();
    const float* linkCosts = links.costs.Begin();
    const unsigned char* enabled = links.enabled.Begin();
    SearchNode* records = &this->nodes[0];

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
        if (enabled[c] && (linkStarts[c] == linkStarts[c + 1]))
        {
            LogPrintf("PathFinder::FindPath: Found node without neighbors!\n");
            continue;
        }
        const SearchNode& currentPathNode = records[c];
        ForEachStep(linkStarts, linkTargets, enabled, c, [&](int neighborNode, int k) {
            const float newCost = currentPathNode.cost + linkCosts[k];
            if (records[neighborNode].cost > newCost)
            {
                z_assert(neighborNode != currentPathNode.from);
                records[neighborNode].from = c;
                this->Enqueue(neighborNode, newCost);
            }
        });
    }
    if (done)
    {
        this->BuildPath();
    }
}

//------------------------------------------------------------------------------
//  A search finds its target when the target comes off the open list: the
//  start always does, every node a step leads to from a node taken off the
//  list does in time, as costs never fall below zero. So the set is the
//  start and the closure of the steps from it, found here in one flood.
//------------------------------------------------------------------------------
void PathFinder::FindReachable(const Map::LinkTable& links, int from, zArray<unsigned char>& reached)
{
    const int numNodes = links.enabled.Size();
    z_assert((from >= 0) && (from < numNodes));
    reached.Reinitialize(numNodes, 16);
    for (int i = 0; i < numNodes; i++)
    {
        reached.Append(0);
    }
    unsigned char* seen = reached.Begin();
    std::vector<int> open;
    open.push_back(from);
    seen[from] = 1;
    while (!open.empty())
    {
        const int c = open.back();
        open.pop_back();
        ForEachStep(links.starts.Begin(), links.targets.Begin(), links.enabled.Begin(), c, [&](int n, int) {
            if (!seen[n])
            {
                seen[n] = 1;
                open.push_back(n);
            }
        });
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
        this->RebuildQueue();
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
        const int node = this->queue[i].node;
        if (this->nodes[node].queuedAs != QueueOrder(this->queue[i].key))
        {
            continue;
        }
        const float f = startHeuristic > 0.0f ? std::min(1.0f, this->nodes[node].heuristic / startHeuristic) : 1.0f;
        matrix44 m;
        m.scale(vector3(0.1f, 0.1f, 0.1f));
        m.translate(this->map->GetNode(node).position + vector3(0.0f, 0.1f, 0.0f));
        gfx->DrawShape(zGfxServer2::Box, m, vector4(1.0f - f, 0.0f, f, 1.0f));
    }
    gfx->EndShapes();
}
}
