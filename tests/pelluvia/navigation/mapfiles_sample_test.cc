// The sample's navigation meshes, read from the built data folder as the level loader reads
// them: where no generated ".map" exists, each level's map is built from its mesh, and the
// loader hands it to the navigation server. The build generates maps for the sample's levels,
// so the mesh tests look for maps in an export folder of their own, which has none.
#include "navigation/navmaploader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "navigation/map.h"
#include "navigation/pathfinder.h"
#include "navigation/server.h"
#include "navigationfixture.h"
#include "support/enginedeath.h"
#include "file/zfileserver2.h"
#include "support/testenv.h"

using Navigation::Map;
using Navigation::NavMapLoader;

namespace
{
class NavMapLoaderTest : public navtest::NavigationTest
{
protected:
    // an export folder without the generated maps; the meshes stay the built ones
    void WithoutGeneratedMaps()
    {
        zFileServer2::Instance()->SetAssign("export", (this->dir + "/").c_str());
    }
};
}

TEST_F(NavMapLoaderTest, EachSampleLevelGetsAMapFromItsNavigationMesh)
{
    struct Case
    {
        const char* level;
        const char* navMesh;   // the level row's "NavMesh"
        int numNodes;          // edges shared by two triangles, then interior vertices
        vector3 from;
        vector3 to;
    };
    const Case cases[] = {
        { "cottage", "meshes:cottage_navmesh.z3d2", 21 + 4, vector3(-2.4f, 0, -1.9f), vector3(2.4f, 0, 1.9f) },
        { "garden", "meshes:garden_navmesh.z3d2", 176 + 49, vector3(-19, 0, -19), vector3(19, 0, 18) },
        // the walkable floors the mesh tool writes from the levels' own shapes: 8 by 8 cells each
        { "cottage", "meshes:cottage_room_navmesh.zvx2", 176 + 49, vector3(-3.7f, 0, -3.7f), vector3(3.7f, 0, 3.7f) },
        { "garden", "meshes:garden_navmesh_walkable.zvx2", 176 + 49, vector3(-3.8f, 0, 3.6f), vector3(3.8f, 0, -3.8f) },
    };
    this->WithoutGeneratedMaps();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        Ptr<Map> map = NavMapLoader::LoadMap(c.level, c.navMesh);
        ASSERT_TRUE(map.isvalid()) << this->log.text;
        EXPECT_EQ(c.numNodes, map->GetNumNodes());
        EXPECT_TRUE(map->Validate());

        // the floor is walkable from corner to corner
        Ptr<Navigation::PathFinder> finder = Navigation::PathFinder::Create();
        finder->StartSearch(map, c.from, c.to);
        ASSERT_EQ(Navigation::PathFinder::Searching, finder->GetState());
        finder->FindPath(10000);
        ASSERT_TRUE(finder->GetPath()->IsCompleted());
        EXPECT_GT(finder->GetPath()->CountSegments(), 1);
    }
}

// The map the build generated for the cottage from its collision geometry, as the level loads it:
// the player can walk from the garden door to the table.
TEST_F(NavMapLoaderTest, TheBuiltCottageMapLeadsFromTheDoorToTheTable)
{
    Ptr<Map> map = NavMapLoader::LoadMap("cottage", "meshes:never_read.z3d2");
    ASSERT_TRUE(map.isvalid()) << this->log.text;
    EXPECT_TRUE(map->Validate());
    // inside the door in the east wall (x = 4, z 1 .. 2), to the table's north side (the table
    // stands at x 0.4 .. 1.6, z 1.6 .. 2.4)
    const vector3 door(3.6f, 0.0f, 1.5f);
    const vector3 table(1.0f, 0.0f, 1.3f);
    Ptr<Navigation::PathFinder> finder = Navigation::PathFinder::Create();
    finder->StartSearch(map, door, table);
    ASSERT_EQ(Navigation::PathFinder::Searching, finder->GetState());
    finder->FindPath(10000);
    ASSERT_TRUE(finder->GetPath()->IsCompleted());
    EXPECT_GE(finder->GetPath()->CountSegments(), 1);
}

TEST_F(NavMapLoaderTest, AGeneratedMapFileComesBeforeTheMesh)
{
    // a ".map" under export:navigation/ for a level of the tests' own
    zFileServer2* fs = zFileServer2::Instance();
    fs->SetAssign("export", (this->dir + "/").c_str());
    ASSERT_TRUE(fs->MakePath("export:navigation"));
    Ptr<Map> line = navtest::MakeLine(4);
    ASSERT_TRUE(line->Save(NavMapLoader::MapFileName("pier")));
    EXPECT_STREQ("export:navigation/pier.map", NavMapLoader::MapFileName("pier").Get());

    Ptr<Map> map = NavMapLoader::LoadMap("pier", "meshes:never_read.z3d2");
    ASSERT_TRUE(map.isvalid());
    EXPECT_EQ(4, map->GetNumNodes());
}

TEST_F(NavMapLoaderTest, WithoutFileOrMeshTheServerKeepsItsMap)
{
    this->WithoutGeneratedMaps();
    Ptr<Navigation::Server> server = Navigation::Server::Create();
    EXPECT_TRUE(NavMapLoader::Load("cottage", ""));
    EXPECT_EQ(nullptr, server->GetMap());
    EXPECT_TRUE(NavMapLoader::Load("cottage", "meshes:cottage_navmesh.z3d2"));
    ASSERT_NE(nullptr, server->GetMap());
    EXPECT_EQ(25, server->GetMap()->GetNumNodes());
}

TEST_F(NavMapLoaderTest, AMalformedMeshLeavesTheLevelWithoutAMapAndAMissingOneIsFatal)
{
    this->WithoutGeneratedMaps();
    const std::string bad = this->Write("bad.z3d2", navtest::Z3d2({ vector3(0, 0, 0), vector3(1, 0, 0),
                                                                   vector3(0, 0, 1) }, { 0, 1, 2 }));
    EXPECT_FALSE(NavMapLoader::LoadMap("cottage", bad.c_str()).isvalid());
    EXPECT_TRUE(this->log.Contains("'" + bad + "' refused"));
    EXPECT_TRUE(this->log.Contains("level 'cottage' runs without a navigation map"));
    EXPECT_ENGINE_DEATH(NavMapLoader::LoadMap("cottage", "meshes:missing.z3d2"),
                        "NavMapLoader::Load\\(\\): failed load load nav mesh 'meshes:missing.z3d2'!");
}

// The walk cursor asks Map::Reaches whether a click would walk Tobin from the node he stands
// nearest to the node under the mouse; the click asks the path finder. Over the sample's maps
// (the generated ones and those from the navigation meshes) and a line with a node linked to
// nothing, each open, cut in two by a band of shut nodes across its middle, and cut with a gap
// at one end, and shut again after that on the same map (the answer kept from before must not
// outlive the change): for every start and target node the answer is whether the search finds a
// way, a path of more than the target point alone (on the large maps, a spread of starts and
// targets).
TEST_F(NavMapLoaderTest, TheWalkCursorsAnswerIsWhetherTheClicksSearchFindsAWay)
{
    struct Row
    {
        const char* label;
        Ptr<Map> map;
    };
    std::vector<Row> rows;
    rows.push_back({ "generated cottage", NavMapLoader::LoadMap("cottage", "meshes:never_read.z3d2") });
    rows.push_back({ "generated garden", NavMapLoader::LoadMap("garden", "meshes:never_read.z3d2") });
    this->WithoutGeneratedMaps();
    rows.push_back({ "cottage mesh", NavMapLoader::LoadMap("cottage", "meshes:cottage_navmesh.z3d2") });
    rows.push_back({ "garden mesh", NavMapLoader::LoadMap("garden", "meshes:garden_navmesh.z3d2") });
    rows.push_back({ "cottage floor", NavMapLoader::LoadMap("cottage", "meshes:cottage_room_navmesh.zvx2") });
    rows.push_back({ "garden floor", NavMapLoader::LoadMap("garden", "meshes:garden_navmesh_walkable.zvx2") });
    Ptr<Map> line = navtest::MakeLine(6);
    line->AddNode(vector3(3.0f, 0.0f, 2.0f), zArray<int>());
    rows.push_back({ "line and a loose node", line });

    int unreached = 0;
    for (const Row& row : rows)
    {
        ASSERT_TRUE(row.map.isvalid()) << row.label << "\n" << this->log.text;
        Map* map = row.map.get();
        float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
        for (const Map::Node& node : map->GetNodes())
        {
            minX = std::min(minX, node.position.x);
            maxX = std::max(maxX, node.position.x);
            minZ = std::min(minZ, node.position.z);
            maxZ = std::max(maxZ, node.position.z);
        }
        const float midX = 0.5f * (minX + maxX);
        const float band = 0.1f * (maxX - minX) + 0.01f;
        const float gapFromZ = maxZ - 0.2f * (maxZ - minZ);
        // 0: open, 1: a band across, 2: the band with a gap at the far end, 3: the band again
        for (int shut = 0; shut < 4; shut++)
        {
            SCOPED_TRACE(testing::Message() << row.label << ", shut " << shut);
            for (int i = 0; i < map->GetNumNodes(); i++)
            {
                const vector3& p = map->GetNode(i).position;
                const bool inBand = std::fabs(p.x - midX) < band;
                map->SetNodeEnabled(i, !((shut == 1 || shut == 3) ? inBand : (shut == 2 && inBand && p.z < gapFromZ)));
            }
            // every node of the small maps; a spread of them on the large ones
            const int fromStride = std::max(1, map->GetNumNodes() / 30);
            const int toStride = std::max(1, map->GetNumNodes() / 200);
            for (int from = 0; from < map->GetNumNodes(); from += fromStride)
            {
                for (int to = 0; to < map->GetNumNodes(); to += toStride)
                {
                    const vector3 start = map->GetNode(from).position;
                    const vector3 target = map->GetNode(to).position;
                    Ptr<Navigation::PathFinder> finder = Navigation::PathFinder::Create();
                    finder->StartSearch(map, start, target);
                    ASSERT_EQ(Navigation::PathFinder::Searching, finder->GetState());
                    while (Navigation::PathFinder::Searching == finder->GetState())
                    {
                        finder->FindPath(1000);
                    }
                    const bool found = finder->GetPath()->CountSegments() > 1;
                    unreached += found ? 0 : 1;
                    ASSERT_EQ(found, map->Reaches(map->FindNode(start), map->FindNode(target)))
                        << "from node " << from << " to node " << to;
                }
            }
        }
    }
    EXPECT_GT(unreached, 0) << "the shut bands left every node within reach: the table proves little";
}
