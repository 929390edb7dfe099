// Navigation maps: the file layout byte for byte, files refused before anything is read out
// of them, the nearest-node radius, links, and maps built from navigation meshes.
#include "navigation/map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "corvane2/gfx2/meshfixture.h"
#include "navigationfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using Navigation::Map;
using navtest::MapBytes;
using navtest::Value;

namespace
{
class MapTest : public navtest::NavigationTest
{
protected:
    static std::vector<int> Neighbors(const Map* map, int node)
    {
        const zArray<int>& links = map->GetNode(node).neighbors;
        return std::vector<int>(links.Begin(), links.End());
    }
};

// two linked nodes at (0,0,0) and (1,0,0) in one segment
const std::vector<Value> TwoNodes = { 2, 0.0, 0.0, 0.0, 1, 1, 1.0, 0.0, 0.0, 1, 0, 1, 2, 0, 1 };
}

TEST_F(MapTest, TheTwoNodeExampleIsSixtyBytesAndLoadsAndSavesByteForByte)
{
    const std::string bytes = MapBytes(TwoNodes);
    ASSERT_EQ(60u, bytes.size());
    zArray<int> segment;
    segment.Append(0);
    segment.Append(1);
    Ptr<Map> fromParts = navtest::MakeMap({ vector3(0, 0, 0), vector3(1, 0, 0) }, { { 0, 1 } });
    fromParts->AddSegment(segment);
    const std::string written = this->dir + "/built.map";
    ASSERT_TRUE(fromParts->Save(written.c_str()));
    EXPECT_EQ(bytes, testenv::ReadFile(written));

    Ptr<Map> loaded = Map::Create();
    ASSERT_TRUE(loaded->Load(this->Write("two.map", bytes).c_str()));
    ASSERT_EQ(2, loaded->GetNumNodes());
    EXPECT_EQ(std::vector<int>{ 1 }, Neighbors(loaded, 0));
    EXPECT_EQ(std::vector<int>{ 0 }, Neighbors(loaded, 1));
    EXPECT_FLOAT_EQ(1.0f, loaded->GetNode(1).position.x);
    EXPECT_TRUE(loaded->GetNode(0).enabled);
    ASSERT_EQ(1, loaded->GetSegments().Size());
    EXPECT_EQ(2, loaded->GetSegments()[0].nodes.Size());
}

TEST_F(MapTest, SavingALoadedMapGivesTheSameBytes)
{
    // three nodes in a triangle, neighbour order not sorted, two segments
    const std::string bytes = MapBytes({ 3,                                      //
                                         0.5, 1.25, -2.0, 2, 2, 1,               //
                                         3.0, 1.0, 0.0, 2, 0, 2,                 //
                                         -1.5, 0.0, 7.75, 2, 1, 0,               //
                                         2, 2, 2, 0, 1, 1 });
    Ptr<Map> map = Map::Create();
    ASSERT_TRUE(map->Load(this->Write("tri.map", bytes).c_str()));
    EXPECT_EQ((std::vector<int>{ 2, 1 }), Neighbors(map, 0));
    const std::string again = this->dir + "/again.map";
    ASSERT_TRUE(map->Save(again.c_str()));
    EXPECT_EQ(bytes, testenv::ReadFile(again));
}

TEST_F(MapTest, AMissingFileIsFalseWithoutALogAndAnUnwritablePathWritesNothing)
{
    Ptr<Map> map = Map::Create();
    EXPECT_FALSE(map->Load((this->dir + "/none.map").c_str()));
    EXPECT_EQ("", this->log.text);
    EXPECT_FALSE(map->Save((this->dir + "/no/such/folder/x.map").c_str()));
}

// Map files come from disk: every malformed one is refused with a log line naming it, and
// the map is left empty rather than half loaded.
TEST_F(MapTest, MalformedFilesAreRefusedNamingTheFile)
{
    struct Case
    {
        const char* name;
        std::vector<Value> values;
        std::string extraBytes;
        const char* logged;
    };
    const std::vector<Case> cases = {
        { "empty", {}, "", "is empty" },
        { "nonodes", { 0, 0 }, "", "has no nodes" },
        { "hugecount", { 0x7fffffff, 0.0, 0.0, 0.0, 1, 0 }, "", "more than it holds" },
        { "negativecount", { -1, 0 }, "", "more than it holds" },
        { "shortnode", { 2, 0.0, 0.0, 0.0, 1, 1, 1.0, 0.0, 0.0 }, "", "ends inside node 1" },
        { "hugeneighbours", { 1, 0.0, 0.0, 0.0, 1000000, 0 }, "", "more than the file holds" },
        { "nosegmentcount", { 2, 0.0, 0.0, 0.0, 1, 1, 1.0, 0.0, 0.0, 1, 0 }, "", "segment count" },
        { "hugesegments", { 2, 0.0, 0.0, 0.0, 1, 1, 1.0, 0.0, 0.0, 1, 0, 99, 1, 0 }, "", "more than it holds" },
        { "shortsegment", { 2, 0.0, 0.0, 0.0, 1, 1, 1.0, 0.0, 0.0, 1, 0, 1, 3, 0, 1 }, "", "segment 0" },
        { "trailing", { 2, 0.0, 0.0, 0.0, 1, 1, 1.0, 0.0, 0.0, 1, 0, 0, 5 }, "", "after its last segment" },
        { "oddsize", { 2, 0.0, 0.0, 0.0, 1, 1, 1.0, 0.0, 0.0, 1, 0, 0 }, "x", "not a whole number" },
        { "isolated", { 2, 0.0, 0.0, 0.0, 0, 1.0, 0.0, 0.0, 1, 0, 0 }, "", "node 0 has no neighbours" },
        { "onesided", { 3, 0.0, 0.0, 0.0, 1, 1, 1.0, 0.0, 0.0, 2, 0, 2, 2.0, 0.0, 0.0, 1, 0, 0 }, "",
          "node 1 links to node 2, but not back" },
        { "badlink", { 2, 0.0, 0.0, 0.0, 1, 2, 1.0, 0.0, 0.0, 1, 0, 0 }, "", "node 0 links to node 2, which does not" },
        { "negativelink", { 2, 0.0, 0.0, 0.0, 1, -1, 1.0, 0.0, 0.0, 1, 0, 0 }, "", "which does not exist" },
        { "emptysegment", { 2, 0.0, 0.0, 0.0, 1, 1, 1.0, 0.0, 0.0, 1, 0, 1, 0 }, "", "segment 0 has no nodes" },
        { "badsegment", { 2, 0.0, 0.0, 0.0, 1, 1, 1.0, 0.0, 0.0, 1, 0, 1, 1, 2 }, "", "segment 0 holds node 2" },
        { "nan", { 2, 0.0, 0.0 / 0.0, 0.0, 1, 1, 1.0, 0.0, 0.0, 1, 0, 0 }, "", "unusable position" },
        { "far", { 2, 0.0, 0.0, 0.0, 1, 1, 3.0e38, 0.0, 0.0, 1, 0, 0 }, "", "unusable position" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        this->log.text.clear();
        const std::string path = this->Write(std::string(c.name) + ".map", MapBytes(c.values) + c.extraBytes);
        Ptr<Map> map = Map::Create();
        EXPECT_FALSE(map->Load(path.c_str()));
        EXPECT_TRUE(this->log.Contains(c.logged)) << this->log.text;
        EXPECT_TRUE(this->log.Contains("'" + path + "' refused")) << this->log.text;
        EXPECT_EQ(0, map->GetNumNodes());
        EXPECT_EQ(0, map->GetSegments().Size());
    }
}

TEST_F(MapTest, FindNodeFindsOnlyNodesStrictlyCloserThanThree)
{
    Ptr<Map> map = navtest::MakeMap({ vector3(0, 0, 0), vector3(10, 0, 0) }, { { 0, 1 } });
    EXPECT_EQ(-1, map->FindNode(vector3(3.0f, 0, 0)));
    EXPECT_EQ(0, map->FindNode(vector3(2.999f, 0, 0)));
    // the distance is 3-D: height counts
    EXPECT_EQ(-1, map->FindNode(vector3(0, 3.0f, 0)));
    EXPECT_EQ(1, map->FindNode(vector3(8, 2.0f, 0)));
}

TEST_F(MapTest, FindNodesInRangeIsStrictAndThreeDimensional)
{
    Ptr<Map> map = navtest::MakeLine(5);
    zArray<int> found = map->FindNodesInRange(vector3(2, 0, 0), 1.0f);
    ASSERT_EQ(1, found.Size());
    EXPECT_EQ(2, found[0]);
    found = map->FindNodesInRange(vector3(2, 0, 0), 1.001f);
    std::vector<int> sorted(found.Begin(), found.End());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ((std::vector<int>{ 1, 2, 3 }), sorted);
    EXPECT_EQ(0, map->FindNodesInRange(vector3(2, 1.5f, 0), 1.5f).Size());
}

TEST_F(MapTest, NodesAddedAfterAQueryAreFound)
{
    Ptr<Map> map = navtest::MakeLine(2);
    EXPECT_EQ(-1, map->FindNode(vector3(20, 0, 0)));
    const int added = map->AddNode(vector3(20, 0, 0), zArray<int>());
    EXPECT_EQ(added, map->FindNode(vector3(20.5f, 0, 0)));
}

TEST_F(MapTest, ConnectIgnoresMinusOneAndNeverDuplicatesALink)
{
    Ptr<Map> map = navtest::MakeMap({ vector3(0, 0, 0), vector3(1, 0, 0), vector3(2, 0, 0) }, {});
    map->Connect(0, -1);
    map->Connect(-1, 2);
    EXPECT_TRUE(Neighbors(map, 0).empty());
    EXPECT_TRUE(Neighbors(map, 2).empty());
    map->Connect(0, 1);
    map->Connect(1, 0);
    map->Connect(0, 1);
    map->Connect(2, 1);
    EXPECT_EQ(std::vector<int>{ 1 }, Neighbors(map, 0));
    EXPECT_EQ((std::vector<int>{ 0, 2 }), Neighbors(map, 1));
}

// The path finder walks the flat link table, so the table must follow every change to the nodes
// and links after it was first built, whichever way the change comes.
TEST_F(MapTest, TheLinkTableFollowsNodesLinksFlagsAndLoads)
{
    auto linksOf = [](const Map::LinkTable& table, int node) {
        std::vector<std::pair<int, float>> links;
        for (int k = table.starts[node]; k < table.starts[node + 1]; k++)
        {
            links.push_back({ table.targets[k], table.costs[k] });
        }
        return links;
    };
    using Links = std::vector<std::pair<int, float>>;
    Ptr<Map> map = navtest::MakeLine(3);
    const Map::LinkTable* table = &map->GetLinkTable();
    ASSERT_EQ(4, table->starts.Size());
    EXPECT_EQ((Links{ { 0, 1.0f }, { 2, 1.0f } }), linksOf(*table, 1));

    // a blockade switches a node off on the table already built, and back on
    map->SetNodeEnabled(1, false);
    EXPECT_EQ(0, map->GetLinkTable().enabled[1]);
    map->SetNodeEnabled(1, true);
    EXPECT_EQ(1, map->GetLinkTable().enabled[1]);
    map->SetNodeEnabled(2, false);

    // a node and a link added later; the height difference costs nothing
    const int added = map->AddNode(vector3(5, 7, 4), zArray<int>());
    map->Connect(2, added);
    table = &map->GetLinkTable();
    ASSERT_EQ(5, table->starts.Size());
    EXPECT_EQ((Links{ { 1, 1.0f }, { added, 5.0f } }), linksOf(*table, 2));
    EXPECT_EQ((Links{ { 2, 5.0f } }), linksOf(*table, added));
    EXPECT_EQ(0, table->enabled[2]);
    EXPECT_EQ(1, table->enabled[added]);

    // a loaded file replaces everything
    ASSERT_TRUE(map->Load(this->Write("two.map", MapBytes(TwoNodes)).c_str()));
    table = &map->GetLinkTable();
    ASSERT_EQ(3, table->starts.Size());
    EXPECT_EQ((Links{ { 1, 1.0f } }), linksOf(*table, 0));
    EXPECT_EQ(1, table->enabled[0]);
}

// Whether a walk from one node reaches another: over links between enabled nodes, as the path
// finder searches; a node switched off by a blockade cuts a line in two, and a disabled end is
// reached from itself only. Indices outside the map reach nothing.
TEST_F(MapTest, ANodeReachesWhatTheLinksBetweenEnabledNodesLeadTo)
{
    // a line 0-1-2-3-4 and a node 5 linked to nothing
    Ptr<Map> map = navtest::MakeLine(5);
    map->AddNode(vector3(0, 0, 3), zArray<int>());
    map->SetNodeEnabled(2, false);
    const struct
    {
        int from, to;
        bool reaches;
    } rows[] = {{0, 1, true},  {1, 0, true},   {0, 3, false}, {4, 3, true},  {0, 5, false}, {5, 5, true},
                {2, 2, true},  {2, 1, false},  {1, 2, false}, {0, -1, false}, {-1, 0, false}, {0, 6, false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.from << " to " << row.to);
        EXPECT_EQ(row.reaches, map->Reaches(row.from, row.to));
    }
    map->SetNodeEnabled(2, true);
    EXPECT_TRUE(map->Reaches(0, 4)) << "the blockade lifted";
}

// A link to a node that does not exist is caught once, when the table is built.
TEST_F(MapTest, ALinkBeyondTheNodesIsCaughtWhenTheLinkTableIsBuilt)
{
    Ptr<Map> map = navtest::MakeLine(2);
    zArray<int> links;
    links.Append(7);
    map->AddNode(vector3(3, 0, 0), links);
    EXPECT_ENGINE_DEATH(map->GetLinkTable(), "neighbor < numNodes");
}

TEST_F(MapTest, AMapWithoutNodesCannotAnswerAQuery)
{
    Ptr<Map> map = Map::Create();
    EXPECT_ENGINE_DEATH(map->FindNode(vector3(0, 0, 0)), "nodes.IsEmpty");
}

//------------------------------------------------------------------------------
// Maps from navigation meshes

TEST_F(MapTest, AFanOfSixTrianglesGivesARingOfSixAndAHub)
{
    // the hub vertex 0 at the origin, six rim vertices 1..6 around it
    std::vector<vector3> positions = { vector3(0, 0, 0) };
    std::vector<int> indices;
    for (int k = 0; k < 6; k++)
    {
        const float a = float(k) * 3.14159265f / 3.0f;
        positions.push_back(vector3(2.0f * std::cos(a), 0, 2.0f * std::sin(a)));
        indices.insert(indices.end(), { 0, 1 + k, 1 + (k + 1) % 6 });
    }
    Ptr<Map> map = Map::Create();
    ASSERT_TRUE(map->LoadFromMesh(this->Write("fan.z3d2", navtest::Z3d2(positions, indices)).c_str()))
        << this->log.text;
    ASSERT_EQ(7, map->GetNumNodes());
    EXPECT_EQ(0, map->GetSegments().Size());
    // the edge nodes come first, in edge order (0,1), (0,2), ..., (0,6): spoke k's midpoint
    for (int k = 0; k < 6; k++)
    {
        SCOPED_TRACE(k);
        EXPECT_NEAR(positions[size_t(k + 1)].x * 0.5f, map->GetNode(k).position.x, 1e-5f);
        EXPECT_NEAR(positions[size_t(k + 1)].z * 0.5f, map->GetNode(k).position.z, 1e-5f);
        std::vector<int> links = Neighbors(map, k);
        std::sort(links.begin(), links.end());
        const int prev = (k + 5) % 6;
        const int next = (k + 1) % 6;
        std::vector<int> expected = { std::min(prev, next), std::max(prev, next), 6 };
        EXPECT_EQ(expected, links);
    }
    // then the interior vertex, linked to all six
    EXPECT_EQ(0.0f, map->GetNode(6).position.len());
    EXPECT_EQ((std::vector<int>{ 0, 1, 2, 3, 4, 5 }), [&] {
        std::vector<int> hub = Neighbors(map, 6);
        std::sort(hub.begin(), hub.end());
        return hub;
    }());
    EXPECT_TRUE(map->Validate());
    EXPECT_EQ(6, map->FindNode(vector3(0.1f, 0, 0)));
}

// A closed box: every edge is shared, so each of the 12 edges and 6 face diagonals gets a node
// and all 8 corners are interior; its vertices carry normals and uvs after the position.
TEST_F(MapTest, BothMeshFormatsGiveTheSameMap)
{
    const meshtest::MeshData cube = meshtest::Cube();
    Ptr<Map> maps[2] = { Map::Create(), Map::Create() };
    ASSERT_TRUE(maps[0]->LoadFromMesh(this->Write("cube.zvx2", meshtest::ToZvx2(cube)).c_str())) << this->log.text;
    ASSERT_TRUE(maps[1]->LoadFromMesh(this->Write("cube.z3d2", meshtest::ToZ3d2(cube)).c_str())) << this->log.text;
    ASSERT_EQ(18 + 8, maps[0]->GetNumNodes());
    ASSERT_EQ(maps[0]->GetNumNodes(), maps[1]->GetNumNodes());
    for (int i = 0; i < maps[0]->GetNumNodes(); i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Neighbors(maps[0], i), Neighbors(maps[1], i));
        EXPECT_FLOAT_EQ(maps[0]->GetNode(i).position.y, maps[1]->GetNode(i).position.y);
    }
    // the first edge node sits between corners 0 and 1, the first corner node on corner 0
    EXPECT_FLOAT_EQ(0.0f, maps[0]->GetNode(0).position.x);
    EXPECT_FLOAT_EQ(-2.0f, maps[0]->GetNode(0).position.y);
    EXPECT_FLOAT_EQ(-1.0f, maps[0]->GetNode(18).position.x);
    EXPECT_TRUE(maps[0]->Validate());
}

TEST_F(MapTest, MalformedMeshesAreRefusedNamingTheFile)
{
    const std::vector<vector3> quad = { vector3(0, 0, 0), vector3(1, 0, 0), vector3(1, 0, 1), vector3(0, 0, 1) };
    struct Case
    {
        const char* name;
        std::string text;
        const char* logged;
    };
    const std::vector<Case> cases = {
        // one shared edge: its node has nobody to link to
        { "twotriangles", navtest::Z3d2(quad, { 0, 1, 2, 0, 2, 3 }), "gives node 0 no neighbours" },
        { "onetriangle", navtest::Z3d2(quad, { 0, 1, 2 }), "no edge shared by two triangles" },
        { "nottriangles", "type z3d2\nnumgroups 1\nnumvertices 3\nvertexwidth 3\nnumtris 1\nnumedges 0\n"
                          "vertexcomps coord\ng 0 3 0 1 0 0\nv 0 0 0\nv nan 0 0\nv 0 0 1\nt 0 1 2\n",
          "unusable position" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        this->log.text.clear();
        const std::string path = this->Write(std::string(c.name) + ".z3d2", c.text);
        Ptr<Map> map = Map::Create();
        EXPECT_FALSE(map->LoadFromMesh(path.c_str()));
        EXPECT_TRUE(this->log.Contains(c.logged)) << this->log.text;
        EXPECT_TRUE(this->log.Contains("'" + path + "' refused")) << this->log.text;
        EXPECT_EQ(0, map->GetNumNodes());
    }
}

TEST_F(MapTest, AMeshThatCannotBeOpenedIsFalseAndAnUnknownExtensionIsFatal)
{
    Ptr<Map> map = Map::Create();
    EXPECT_FALSE(map->LoadFromMesh((this->dir + "/none.z3d2").c_str()));
    EXPECT_ENGINE_DEATH(map->LoadFromMesh("meshes:floor.obj"), "Map: No loader for navigation mesh 'meshes:floor.obj'!");
}
