//------------------------------------------------------------------------------
//  navigation/server.cc
//------------------------------------------------------------------------------
#include "navigation/server.h"

#include "gfx2/zgfxserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "mathlib/line3.h"
#include "mathlib/triangle.h"
#include "navigation/blockade.h"
#include "navigation/map.h"
#include "navigation/path3d.h"
#include "navigation/pathfinder.h"

FOUNDATION_IMPLEMENT_CLASS(Navigation::Server, "Navigation::Server", Foundation::RefCounted);

namespace Navigation
{
Server* Server::Singleton = 0;

namespace
{
// times one call into a profiler's per-frame total, however the call returns
class ProfiledScope
{
public:
    explicit ProfiledScope(zProfiler& p) : profiler(p) { this->profiler.Start(); }
    ~ProfiledScope() { this->profiler.StopAndAccumulate(); }
    ProfiledScope(const ProfiledScope&) = delete;
    ProfiledScope& operator=(const ProfiledScope&) = delete;

private:
    zProfiler& profiler;
};
}

//------------------------------------------------------------------------------
Server::Server() :
    isOpen(false),
    pathTasks(16, 16),
    blockades(16, 16),
    nodeHoldCounts(0, 1024)
{
    z_assert(Singleton == 0);
    Singleton = this;
    this->profSearchStep.Initialize("profPelluNavSearchStep");
    this->profStartSearch.Initialize("profPelluNavStartSearch");
    this->profMakePath.Initialize("profPelluNavMakePath");
    this->profIsOnMap.Initialize("profPelluNavIsOnMap");
}

Server::~Server()
{
    z_assert(!this->isOpen);
    z_assert(Singleton != 0);
    Singleton = 0;
}

Server* Server::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool Server::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
bool Server::Open()
{
    z_assert(!IsOpen());
    this->isOpen = true;
    return true;
}

void Server::Close()
{
    z_assert(IsOpen());
    this->map = 0;
    this->nodeHoldCounts.Clear();
    this->isOpen = false;
}

//------------------------------------------------------------------------------
void Server::SetMap(Map* m)
{
    z_assert(0 != m);
    if (this->map.get_unsafe() == m)
    {
        // the blockades' counts on it stay as they are
        return;
    }
    this->nodeHoldCounts.Clear();
    if (m->IsEmpty())
    {
        // nothing could be looked up on it; the level is better walked in straight lines
        LogPrintf("Navigation::Server::SetMap(): the navigation map has no nodes, the level runs "
                  "without a navigation map!\n");
        this->map = 0;
        return;
    }
    this->map = m;
    this->nodeHoldCounts.Reinitialize(m->GetNumNodes(), 1024);
    for (int i = 0; i < m->GetNumNodes(); i++)
    {
        this->nodeHoldCounts.Append(0);
    }
}

//------------------------------------------------------------------------------
Ptr<Path3D> Server::FindPath(const vector3& start, const vector3& target)
{
    ProfiledScope timing(this->profMakePath);
    if (!this->map.isvalid())
    {
        Ptr<Path3D> line = Path3D::Create();
        zArray<vector3> points(2, 2);
        points.Append(start);
        points.Append(target);
        line->Complete(points, target);
        return line;
    }
    Ptr<PathFinder> task = PathFinder::Create();
    this->pathTasks.Append(task);
    {
        ProfiledScope startTiming(this->profStartSearch);
        task->StartSearch(this->map, start, target);
    }
    if (PathFinder::Finished != task->GetState())
    {
        this->ContinueSearch(task);
    }
    return task->GetPath();
}

void Server::ContinueSearch(PathFinder* task)
{
    ProfiledScope timing(this->profSearchStep);
    task->FindPath(StepsPerSlice);
}

int Server::FindTaskIndex(const Path3D* path) const
{
    for (int i = 0; i < this->pathTasks.Size(); i++)
    {
        if (this->pathTasks[i]->GetPath() == path)
        {
            return i;
        }
    }
    return InvalidIndex;
}

void Server::UpdatePathTarget(Path3D* path, const vector3& newTarget)
{
    ProfiledScope timing(this->profMakePath);
    z_assert(!path->IsCompleted());
    const int taskIndex = this->FindTaskIndex(path);
    PathFinder* taskToUpdate = (InvalidIndex == taskIndex) ? 0 : this->pathTasks[taskIndex].get_unsafe();
    z_assert(0 != taskToUpdate);
    ProfiledScope startTiming(this->profStartSearch);
    taskToUpdate->UpdateTarget(newTarget);
}

void Server::CancelPathSearch(Path3D* path)
{
    z_assert(!path->IsCompleted());
    const int taskIndex = this->FindTaskIndex(path);
    if (InvalidIndex != taskIndex)
    {
        this->pathTasks.Erase(taskIndex);
    }
}

//------------------------------------------------------------------------------
bool Server::IsValidPosition(const vector3& p)
{
    ProfiledScope timing(this->profIsOnMap);
    if (!this->map.isvalid())
    {
        return true;
    }
    const int c = this->map->FindNode(p);
    if (-1 == c)
    {
        return false;
    }
    const zArray<Map::Node>& nodes = this->map->GetNodes();
    if (!nodes[c].enabled)
    {
        return false;
    }
    // a vertical probe from 1 above to 3 below p against every triangle of mutually linked
    // nodes around c
    const line3 probe(p + vector3(0.0f, 1.0f, 0.0f), p + vector3(0.0f, -3.0f, 0.0f));
    const zArray<int>& cNeighbors = nodes[c].neighbors;
    for (int i = 0; i < cNeighbors.Size(); i++)
    {
        const int a = cNeighbors[i];
        const zArray<int>& aNeighbors = nodes[a].neighbors;
        for (int j = 0; j < aNeighbors.Size(); j++)
        {
            const int b = aNeighbors[j];
            if (b == c || InvalidIndex == nodes[b].neighbors.FindIndex(c))
            {
                continue;
            }
            const triangle tri(nodes[c].position, nodes[a].position, nodes[b].position);
            float t;
            if (tri.intersect(probe, t))
            {
                return true;
            }
        }
    }
    return false;
}

//------------------------------------------------------------------------------
void Server::AddBlockade(Blockade* blockade)
{
    const int blockadeIdx = this->blockades.FindIndex(blockade);
    z_assert(InvalidIndex == blockadeIdx);
    this->blockades.Append(blockade);
}

void Server::RemoveBlockade(Blockade* blockade)
{
    const int blockadeIdx = this->blockades.FindIndex(blockade);
    z_assert(InvalidIndex != blockadeIdx);
    this->blockades.Erase(blockadeIdx);
}

//------------------------------------------------------------------------------
void Server::HoldNode(int nodeIndex)
{
    z_assert(this->map.isvalid());
    z_assert(nodeIndex >= 0 && nodeIndex < this->nodeHoldCounts.Size());
    this->nodeHoldCounts[nodeIndex]++;
    this->map->SetNodeEnabled(nodeIndex, false);
}

void Server::ReleaseNode(int nodeIndex)
{
    z_assert(this->map.isvalid());
    z_assert(nodeIndex >= 0 && nodeIndex < this->nodeHoldCounts.Size());
    z_assert(this->nodeHoldCounts[nodeIndex] > 0);
    if (0 == --this->nodeHoldCounts[nodeIndex])
    {
        this->map->SetNodeEnabled(nodeIndex, true);
    }
}

int Server::GetNodeHoldCount(int nodeIndex) const
{
    if (nodeIndex < 0 || nodeIndex >= this->nodeHoldCounts.Size())
    {
        return 0;
    }
    return this->nodeHoldCounts[nodeIndex];
}

//------------------------------------------------------------------------------
void Server::OnBeginFrame()
{
    this->profSearchStep.ResetAccumulator();
    this->profStartSearch.ResetAccumulator();
    this->profMakePath.ResetAccumulator();
    this->profIsOnMap.ResetAccumulator();

    ProfiledScope timing(this->profMakePath);
    // a search that finishes here keeps its task until the next frame drops it
    int i = 0;
    while (i < this->pathTasks.Size())
    {
        if (PathFinder::Finished == this->pathTasks[i]->GetState())
        {
            this->pathTasks.Erase(i);
        }
        else
        {
            this->ContinueSearch(this->pathTasks[i]);
            i++;
        }
    }
}

void Server::OnEndFrame()
{
}

//------------------------------------------------------------------------------
void Server::RenderDebug()
{
    if (this->map.isvalid())
    {
        this->map->RenderDebug();
    }
    for (int i = 0; i < this->pathTasks.Size(); i++)
    {
        this->pathTasks[i]->RenderDebug();
    }
    zGfxServer2* gfx = zGfxServer2::Instance();
    gfx->BeginShapes();
    for (int i = 0; i < this->blockades.Size(); i++)
    {
        this->blockades[i]->RenderDebug();
    }
    gfx->EndShapes();
}
}
