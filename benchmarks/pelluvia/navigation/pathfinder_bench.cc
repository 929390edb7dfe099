// Path queries across a 100 x 100 floor with a wall open at one end, the same 64 start and
// target pairs for each contender:
// - the path finder on a 10,000-node navigation map (8-neighbour links, the wall's nodes
//   disabled), the end nodes looked up and the way smoothed as the game does;
// - a plain A* over the same graph (binary heap, the same octile estimate, the end nodes from
//   the same k-d tree), nodes only;
// - Detour's findNearestPoly for both ends and findPath over the floor's cells as polygons.
// Only complete searches count: a query Detour answers with a partial corridor (out of search
// nodes) or the path finder with the target point alone is reported as an error, since giving
// up early is less work than the others do.
// The walk cursor's question on the same floor, once a frame: whether a click would find a way
// from the character's node to the node under the mouse (Map::Reaches), while the character
// stands nearest the same node as a frame before, and when he has just stepped nearer another.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <queue>
#include <random>
#include <utility>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>

#include "foundation/ptr.h"
#include "kernel/zkernelserver.h"
#include "navigation/map.h"
#include "navigation/pathfinder.h"
#include "support/ratiomain.h"

namespace
{
const int Side = 100;             // nodes per row: 10,000 in all
const int WallX = 50;             // the wall's column
const int WallOpenFromZ = Side - 8;   // the wall ends here, leaving a gap at the far side
const int NumQueries = 64;

bool IsWall(int x, int z)
{
    return x == WallX && z < WallOpenFromZ;
}

// start and target pairs on both sides of the wall, the same every run
std::vector<std::pair<vector3, vector3>> Queries()
{
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> left(1.0f, float(WallX) - 2.0f), right(float(WallX) + 2.0f, Side - 2.0f),
        any(1.0f, float(Side) - 2.0f);
    std::vector<std::pair<vector3, vector3>> queries;
    for (int i = 0; i < NumQueries; i++)
    {
        queries.push_back({ vector3(left(random), 0.0f, any(random)), vector3(right(random), 0.0f, any(random)) });
    }
    return queries;
}

// The node grid every contender but Detour searches.
struct Floor
{
    Floor()
    {
        this->map = Navigation::Map::Create();
        const zArray<int> none;
        for (int z = 0; z < Side; z++)
        {
            for (int x = 0; x < Side; x++)
            {
                this->map->AddNode(vector3(float(x), 0.0f, float(z)), none);
            }
        }
        for (int z = 0; z < Side; z++)
        {
            for (int x = 0; x < Side; x++)
            {
                const int i = z * Side + x;
                for (const auto& d : { std::pair<int, int>{ 1, 0 }, { 0, 1 }, { 1, 1 }, { -1, 1 } })
                {
                    const int nx = x + d.first, nz = z + d.second;
                    if (nx >= 0 && nx < Side && nz < Side)
                    {
                        this->map->Connect(i, nz * Side + nx);
                    }
                }
                if (IsWall(x, z))
                {
                    this->map->SetNodeEnabled(i, false);
                }
            }
        }
        // the k-d tree is built once, as after loading
        this->map->FindNode(vector3(0, 0, 0));
    }

    zKernelServer kernel;
    Ptr<Navigation::Map> map;
};

Floor& TheFloor()
{
    static Floor floor;
    return floor;
}

//------------------------------------------------------------------------------
void BM_PathFinder(benchmark::State& state)
{
    Floor& floor = TheFloor();
    const auto queries = Queries();
    int unreached = 0;
    for (auto _ : state)
    {
        for (const auto& q : queries)
        {
            Ptr<Navigation::PathFinder> finder = Navigation::PathFinder::Create();
            finder->StartSearch(floor.map, q.first, q.second);
            while (Navigation::PathFinder::Searching == finder->GetState())
            {
                finder->FindPath(1000);
            }
            // the target point alone: the search gave up, which would be less work than a way
            unreached += finder->GetPath()->CountSegments() < 2;
            benchmark::DoNotOptimize(finder->GetPath()->CountSegments());
        }
    }
    if (unreached > 0)
    {
        state.SkipWithError("the path finder reached no target for some queries");
    }
    state.SetItemsProcessed(state.iterations() * NumQueries);
}
BENCHMARK(BM_PathFinder)->Unit(benchmark::kMicrosecond);

//------------------------------------------------------------------------------
//  One frame's question each iteration, the mouse over the next target node.
//------------------------------------------------------------------------------
void WalkCursor(benchmark::State& state, bool newStart)
{
    Floor& floor = TheFloor();
    std::vector<std::pair<int, int>> nodes;
    for (const auto& q : Queries())
    {
        nodes.push_back({ floor.map->FindNode(q.first), floor.map->FindNode(q.second) });
    }
    size_t frame = 0;
    int unreached = 0;
    for (auto _ : state)
    {
        const auto& q = nodes[frame++ % nodes.size()];
        // a walking character's node changes every few frames; here every frame, at worst
        const int from = newStart ? q.first : nodes[0].first;
        const bool reaches = floor.map->Reaches(from, q.second);
        unreached += reaches ? 0 : 1;
        benchmark::DoNotOptimize(reaches);
    }
    if (unreached > 0)
    {
        state.SkipWithError("the cursor found no way for some targets");
    }
    state.SetItemsProcessed(state.iterations());
}

// both in nanoseconds: their ratio is taken from the figures as printed
void BM_WalkCursorKeptStart(benchmark::State& state)
{
    WalkCursor(state, false);
}
BENCHMARK(BM_WalkCursorKeptStart);

void BM_WalkCursorNewStart(benchmark::State& state)
{
    WalkCursor(state, true);
}
BENCHMARK(BM_WalkCursorNewStart);

//------------------------------------------------------------------------------
//  The textbook form: a binary heap of (estimate, node) with stale entries
//  skipped, closed nodes never reopened.
//------------------------------------------------------------------------------
void BM_PlainAStar(benchmark::State& state)
{
    Floor& floor = TheFloor();
    Navigation::Map* map = floor.map;
    const int n = map->GetNumNodes();
    const auto queries = Queries();
    std::vector<float> g(static_cast<size_t>(n));
    std::vector<int> from(static_cast<size_t>(n));
    std::vector<char> closed(static_cast<size_t>(n));
    for (auto _ : state)
    {
        for (const auto& q : queries)
        {
            std::fill(g.begin(), g.end(), 3.4e38f);
            std::fill(from.begin(), from.end(), -1);
            std::fill(closed.begin(), closed.end(), 0);
            const int start = map->FindNode(q.first), target = map->FindNode(q.second);
            const vector3& t = map->GetNode(target).position;
            auto h = [&](int i) {
                const vector3& p = map->GetNode(i).position;
                return Navigation::PathFinder::OctileDistance(std::fabs(p.x - t.x), std::fabs(p.z - t.z));
            };
            std::priority_queue<std::pair<float, int>, std::vector<std::pair<float, int>>, std::greater<>> open;
            g[size_t(start)] = 0.0f;
            open.push({ h(start), start });
            while (!open.empty())
            {
                const int c = open.top().second;
                open.pop();
                if (closed[size_t(c)])
                {
                    continue;
                }
                closed[size_t(c)] = 1;
                if (c == target)
                {
                    break;
                }
                const Navigation::Map::Node& node = map->GetNode(c);
                for (int j : node.neighbors)
                {
                    const Navigation::Map::Node& next = map->GetNode(j);
                    if (!next.enabled || closed[size_t(j)])
                    {
                        continue;
                    }
                    const float cost = g[size_t(c)] + Navigation::PathFinder::NodeDistance(node.position, next.position);
                    if (cost < g[size_t(j)])
                    {
                        g[size_t(j)] = cost;
                        from[size_t(j)] = c;
                        open.push({ cost + h(j), j });
                    }
                }
            }
            std::vector<int> way;
            for (int i = target; i != -1; i = from[size_t(i)])
            {
                way.push_back(i);
            }
            benchmark::DoNotOptimize(way.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * NumQueries);
}
BENCHMARK(BM_PlainAStar)->Unit(benchmark::kMicrosecond);

//------------------------------------------------------------------------------
//  The same floor for Detour: every grid cell not touching the wall's nodes is
//  one square polygon, linked to its four edge neighbours.
//------------------------------------------------------------------------------
struct DetourFloor
{
    DetourFloor()
    {
        const int cells = Side - 1;
        auto cellIndex = [&](int x, int z) { return z * cells + x; };
        auto open = [&](int x, int z) {
            return x >= 0 && z >= 0 && x < cells && z < cells && !IsWall(x, z) && !IsWall(x + 1, z) &&
                   !IsWall(x, z + 1) && !IsWall(x + 1, z + 1);
        };
        std::vector<int> polyOfCell(size_t(cells * cells), -1);
        for (int z = 0; z < cells; z++)
        {
            for (int x = 0; x < cells; x++)
            {
                if (open(x, z))
                {
                    polyOfCell[size_t(cellIndex(x, z))] = this->numPolys++;
                }
            }
        }
        for (int z = 0; z < Side; z++)
        {
            for (int x = 0; x < Side; x++)
            {
                this->verts.insert(this->verts.end(), { (unsigned short)x, 0, (unsigned short)z });
            }
        }
        const int nvp = 4;
        for (int z = 0; z < cells; z++)
        {
            for (int x = 0; x < cells; x++)
            {
                if (!open(x, z))
                {
                    continue;
                }
                auto v = [&](int vx, int vz) { return (unsigned short)(vz * Side + vx); };
                auto nei = [&](int nx, int nz) {
                    return open(nx, nz) ? (unsigned short)polyOfCell[size_t(cellIndex(nx, nz))] : (unsigned short)0xffff;
                };
                // corners counter-clockwise seen from above, each edge's neighbour after them
                this->polys.insert(this->polys.end(), { v(x, z), v(x, z + 1), v(x + 1, z + 1), v(x + 1, z),
                                                        nei(x - 1, z), nei(x, z + 1), nei(x + 1, z), nei(x, z - 1) });
                this->areas.push_back(0);
                this->flags.push_back(1);
            }
        }
        dtNavMeshCreateParams params;
        std::memset(&params, 0, sizeof(params));
        params.verts = this->verts.data();
        params.vertCount = Side * Side;
        params.polys = this->polys.data();
        params.polyAreas = this->areas.data();
        params.polyFlags = this->flags.data();
        params.polyCount = this->numPolys;
        params.nvp = nvp;
        params.walkableHeight = 2.0f;
        params.walkableRadius = 0.3f;
        params.walkableClimb = 0.5f;
        params.bmin[0] = 0.0f;
        params.bmin[1] = -1.0f;
        params.bmin[2] = 0.0f;
        params.bmax[0] = float(Side);
        params.bmax[1] = 1.0f;
        params.bmax[2] = float(Side);
        params.cs = 1.0f;
        params.ch = 1.0f;
        params.buildBvTree = true;
        unsigned char* data = nullptr;
        int dataSize = 0;
        if (!dtCreateNavMeshData(&params, &data, &dataSize))
        {
            std::fprintf(stderr, "Detour: the navigation mesh data could not be made\n");
            std::abort();
        }
        this->mesh = dtAllocNavMesh();
        if (dtStatusFailed(this->mesh->init(data, dataSize, DT_TILE_FREE_DATA)))
        {
            std::fprintf(stderr, "Detour: the navigation mesh could not be made\n");
            std::abort();
        }
        this->query = dtAllocNavMeshQuery();
        if (dtStatusFailed(this->query->init(this->mesh, 65535)))
        {
            std::fprintf(stderr, "Detour: the query could not be made\n");
            std::abort();
        }
    }

    ~DetourFloor()
    {
        dtFreeNavMeshQuery(this->query);
        dtFreeNavMesh(this->mesh);
    }

    std::vector<unsigned short> verts;
    std::vector<unsigned short> polys;
    std::vector<unsigned char> areas;
    std::vector<unsigned short> flags;
    int numPolys = 0;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
};

void BM_DetourFindPath(benchmark::State& state)
{
    static DetourFloor floor;
    const auto queries = Queries();
    dtQueryFilter filter;
    const float extents[3] = { 1.5f, 1.5f, 1.5f };
    std::vector<dtPolyRef> corridor(size_t(Side * Side));
    int incomplete = 0;
    for (auto _ : state)
    {
        for (const auto& q : queries)
        {
            const float start[3] = { q.first.x, q.first.y, q.first.z };
            const float target[3] = { q.second.x, q.second.y, q.second.z };
            dtPolyRef startRef = 0, targetRef = 0;
            float startPt[3], targetPt[3];
            floor.query->findNearestPoly(start, extents, &filter, &startRef, startPt);
            floor.query->findNearestPoly(target, extents, &filter, &targetRef, targetPt);
            int count = 0;
            const dtStatus status = floor.query->findPath(startRef, targetRef, startPt, targetPt, &filter,
                                                          corridor.data(), &count, int(corridor.size()));
            // a partial corridor (out of search nodes) would be less work than the others do
            incomplete += dtStatusFailed(status) || dtStatusDetail(status, DT_PARTIAL_RESULT) ||
                          dtStatusDetail(status, DT_OUT_OF_NODES) || count == 0;
            benchmark::DoNotOptimize(corridor.data());
        }
    }
    if (incomplete > 0)
    {
        state.SkipWithError("Detour found no complete path for some queries");
    }
    state.SetItemsProcessed(state.iterations() * NumQueries);
}
BENCHMARK(BM_DetourFindPath)->Unit(benchmark::kMicrosecond);
}

BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS(
    { "path queries on 10,000 nodes, path finder vs plain A*", "BM_PathFinder", "BM_PlainAStar", benchratio::Slower, 1.0 },
    { "path queries on 10,000 nodes, path finder vs Detour findPath", "BM_PathFinder", "BM_DetourFindPath",
      benchratio::Slower, 1.0 },
    { "walk cursor on 10,000 nodes, its start node kept vs new every frame", "BM_WalkCursorKeptStart",
      "BM_WalkCursorNewStart", benchratio::Slower, 0.01 })
