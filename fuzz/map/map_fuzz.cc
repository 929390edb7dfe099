// Navigation maps (".map"): the level's walkable graph read as the level loader reads it, then
// what the navigation server asks of a map it was handed: the link table, the node nearest to
// points on, near and far from the nodes, the nodes within a range, a search between two nodes
// (bounded in steps, as the server runs it over frames) with a blockade switching a node off,
// and a save that must read back to the same map.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzzinput.h"

#include "foundation/ptr.h"
#include "navigation/map.h"
#include "navigation/path3d.h"
#include "navigation/pathfinder.h"

namespace
{
// A broken promise of the map, not a refusal: reported as a finding. (An assertion would end
// the input quietly as a deliberate stop of the engine.)
void Expect(bool condition, const char* what)
{
    if (!condition)
    {
        fprintf(stderr, "fuzz: map: %s\n", what);
        abort();
    }
}

void Search(Navigation::Map* map, const vector3& start, const vector3& target)
{
    Ptr<Navigation::PathFinder> finder = Navigation::PathFinder::Create();
    finder->StartSearch(map, start, target);
    // every node is expanded at most once per search, so this many steps always finish it
    for (int slice = 0; slice < 4 && Navigation::PathFinder::Searching == finder->GetState(); slice++)
    {
        finder->FindPath(map->GetNumNodes() / 2 + 1);
    }
    if (Navigation::PathFinder::Finished == finder->GetState())
    {
        const zArray<vector3>& points = finder->GetPath()->GetPoints();
        Expect(!points.IsEmpty() && points.Back() == target, "a finished path ends at its target");
        fuzz::Consume(&points[0], sizeof(vector3) * size_t(points.Size()));
    }
}

void Query(Navigation::Map* map)
{
    const Navigation::Map::LinkTable& table = map->GetLinkTable();
    fuzz::Consume(&table.starts[0], sizeof(int) * size_t(table.starts.Size()));
    if (!table.costs.IsEmpty())
    {
        fuzz::Consume(&table.costs[0], sizeof(float) * size_t(table.costs.Size()));
    }
    const int numNodes = map->GetNumNodes();
    const vector3 first = map->GetNode(0).position;
    const vector3 last = map->GetNode(numNodes - 1).position;
    const vector3 points[] = {first, last, first + vector3(1.5f, 0.0f, -1.0f), vector3(1.0e6f, 0.0f, 0.0f)};
    for (const vector3& p : points)
    {
        const int found = map->FindNode(p);
        fuzz::Consume(&found, sizeof(found));
        const zArray<int> inRange = map->FindNodesInRange(p, 2.0f);
        fuzz::Consume(&inRange, sizeof(inRange));
    }
    Search(map, first, last);
    // a blockade over the middle node: the search must go round it or give up
    map->SetNodeEnabled(numNodes / 2, false);
    Search(map, first + vector3(0.5f, 0.0f, 0.5f), last);
    map->SetNodeEnabled(numNodes / 2, true);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::WriteInput(data, size, "level.map");
    const std::string copy = fuzz::Folder() + "saved.map";
    fuzz::Engine engine(fuzz::Engine::Shared);
    return fuzz::Run([&] {
        Ptr<Navigation::Map> map = Navigation::Map::Create();
        if (!map->Load(path.c_str()))
        {
            return;
        }
        Query(map);
        // what a map saves, it reads back unchanged
        Expect(map->Save(copy.c_str()), "a map saves");
        Ptr<Navigation::Map> again = Navigation::Map::Create();
        Expect(again->Load(copy.c_str()), "a saved map loads");
        Expect(again->GetNumNodes() == map->GetNumNodes() && again->GetSegments().Size() == map->GetSegments().Size(),
               "a saved map reads back with its nodes and segments");
    });
}
