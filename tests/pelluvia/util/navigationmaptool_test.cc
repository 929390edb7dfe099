// The navigation-map tool on small physics levels: the grid of nodes and its links, thinning of
// open ground, stacked floors, no-go volumes, the cliff rule, small groups, the chain of passes
// with their status texts, and settings it refuses.
#include "util/navigationmaptool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "navigation/map.h"
#include "navmaplevel.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "util/cleanuppass.h"
#include "util/reducepass.h"

using Util::NavigationMapTool;
using Util::NavMapSettings;
using navmaptest::Rect;

namespace
{
// a node by its grid point and rounded height
typedef std::tuple<int, int, int> Cell;

class NavigationMapToolTest : public navmaptest::NavMapLevelTest
{
protected:
    // the settings of the flat-floor cases: step 1, sphere 0.75 kept 0.2 above the ground,
    // links up to the grid diagonal with a margin
    static NavMapSettings Flat(int numReduceSteps, int minNodeCount)
    {
        NavMapSettings s;
        s.stepSize = 1.0f;
        s.radius = 0.75f;
        s.groundClearance = 0.2f;
        s.maxLinkDist = 1.556f;
        s.numReduceSteps = numReduceSteps;
        s.minNodeCount = minNodeCount;
        return s;
    }

    // a floor whose grid points are x0..x1 by z0..z1 (whole numbers) at height y
    static Rect Grid(int x0, int x1, int z0, int z1, float y, float tiltDegrees = 0.0f)
    {
        return Rect{float(x0) - 0.5f, float(x1) + 0.5f, float(z0) - 0.5f, float(z1) + 0.5f, y, tiltDegrees};
    }

    // runs a new tool to the end; its map, or null when Setup refused the settings
    Ptr<NavigationMapTool> Run(const NavMapSettings& s)
    {
        Ptr<NavigationMapTool> tool = NavigationMapTool::Create();
        if (!tool->Setup(s))
        {
            return nullptr;
        }
        int steps = 0;
        while (!tool->Step())
        {
            EXPECT_LT(++steps, 10000) << "the tool never finishes";
            if (steps >= 10000)
            {
                break;
            }
        }
        EXPECT_EQ("Finished", std::string(tool->GetStatusText().Get()));
        return tool;
    }

    static Cell CellOf(const vector3& p)
    {
        return Cell(int(std::lround(p.x)), int(std::lround(p.z)), int(std::lround(p.y * 10.0f)));
    }

    // the map's nodes by cell, and their linked cells
    static std::map<Cell, std::set<Cell>> Graph(const Navigation::Map* map)
    {
        std::map<Cell, std::set<Cell>> graph;
        for (int i = 0; i < map->GetNumNodes(); i++)
        {
            std::set<Cell>& links = graph[CellOf(map->GetNode(i).position)];
            for (int n : map->GetNode(i).neighbors)
            {
                links.insert(CellOf(map->GetNode(n).position));
            }
        }
        return graph;
    }

    static bool ResultValid(const NavigationMapTool* tool)
    {
        const Util::NavMapPass* last = tool->GetPasses().Back();
        return static_cast<const Util::CleanupPass*>(last)->IsResultValid();
    }
};

// the cell of grid point (x, z) at height y
Cell At(int x, int z, float y = 1.0f)
{
    return Cell(x, z, int(std::lround(y * 10.0f)));
}
}

TEST_F(NavigationMapToolTest, OnAFlatFloorEveryNodeLinksItsEightGridNeighbours)
{
    this->AddMesh({Grid(1, 7, 1, 7, 1.0f)});
    Ptr<NavigationMapTool> tool = this->Run(Flat(0, 1));
    ASSERT_TRUE(tool.isvalid());
    EXPECT_TRUE(ResultValid(tool));

    const std::map<Cell, std::set<Cell>> graph = Graph(tool->GetNavMap());
    ASSERT_EQ(49u, graph.size());
    for (int x = 1; x <= 7; x++)
    {
        for (int z = 1; z <= 7; z++)
        {
            SCOPED_TRACE(testing::Message() << x << "," << z);
            std::set<Cell> expected;
            for (int dx = -1; dx <= 1; dx++)
            {
                for (int dz = -1; dz <= 1; dz++)
                {
                    const int nx = x + dx, nz = z + dz;
                    if ((dx || dz) && nx >= 1 && nx <= 7 && nz >= 1 && nz <= 7)
                    {
                        expected.insert(At(nx, nz));
                    }
                }
            }
            ASSERT_EQ(1u, graph.count(At(x, z)));
            EXPECT_EQ(expected, graph.at(At(x, z)));
        }
    }
    // one connected group holding every node
    ASSERT_EQ(1, tool->GetNavMap()->GetSegments().Size());
    EXPECT_EQ(49, tool->GetNavMap()->GetSegments()[0].nodes.Size());
}

TEST_F(NavigationMapToolTest, AReduceStepRemovesTheInteriorOfTheFinestGridAndLinksTheCoarserNodesAcross)
{
    this->AddMesh({Grid(1, 7, 1, 7, 1.0f)});
    Ptr<NavigationMapTool> tool = this->Run(Flat(1, 1));
    ASSERT_TRUE(tool.isvalid());
    EXPECT_TRUE(ResultValid(tool));

    const std::map<Cell, std::set<Cell>> graph = Graph(tool->GetNavMap());
    std::set<Cell> expected;
    for (int x = 1; x <= 7; x++)
    {
        for (int z = 1; z <= 7; z++)
        {
            const bool border = 1 == x || 7 == x || 1 == z || 7 == z;
            const bool coarse = 0 == x % 2 && 0 == z % 2;
            if (border || coarse)
            {
                expected.insert(At(x, z));
            }
        }
    }
    std::set<Cell> found;
    for (const auto& entry : graph)
    {
        found.insert(entry.first);
    }
    EXPECT_EQ(expected, found);

    // the coarse interior nodes reach each other across the removed ones
    const std::set<Cell>& centre = graph.at(At(4, 4));
    for (const Cell& c : {At(2, 2), At(2, 4), At(2, 6), At(4, 2), At(4, 6), At(6, 2), At(6, 4), At(6, 6)})
    {
        EXPECT_EQ(1u, centre.count(c)) << std::get<0>(c) << "," << std::get<1>(c);
    }
    // and the border through them
    EXPECT_EQ(1u, graph.at(At(2, 2)).count(At(1, 3)));
}

TEST_F(NavigationMapToolTest, TheMapItMakesIsOneTheGameLoadsBack)
{
    // two floors joined by a ramp within maxConnectSlope, thinned once, as the generation state
    // writes it
    this->AddMesh({Grid(1, 7, 1, 7, 1.0f), Rect{0.5f, 7.5f, 7.5f, 8.5f, 1.25f, 14.0f}, Grid(1, 7, 9, 12, 1.5f)});
    Ptr<NavigationMapTool> tool = this->Run(Flat(1, 1));
    ASSERT_TRUE(tool.isvalid());
    EXPECT_TRUE(ResultValid(tool));
    const Navigation::Map* made = tool->GetNavMap();
    ASSERT_FALSE(made->IsEmpty());

    const std::string file = this->dir + "/level.map";
    ASSERT_TRUE(made->Save(file.c_str()));
    Ptr<Navigation::Map> loaded = Navigation::Map::Create();
    ASSERT_TRUE(loaded->Load(file.c_str())) << this->log.text;
    EXPECT_EQ(Graph(made), Graph(loaded));
    // the ramp joins the floors into one group
    ASSERT_EQ(1, loaded->GetSegments().Size());
    EXPECT_EQ(made->GetNumNodes(), loaded->GetSegments()[0].nodes.Size());
}

TEST_F(NavigationMapToolTest, AFlatLevelAtHeightZeroGetsItsNodes)
{
    // the scan box, which always holds the origin, has no height here
    this->AddMesh({Grid(1, 3, 1, 3, 0.0f)});
    Ptr<NavigationMapTool> tool = this->Run(Flat(0, 1));
    ASSERT_TRUE(tool.isvalid());
    EXPECT_EQ(9, tool->GetNavMap()->GetNumNodes());
    EXPECT_TRUE(ResultValid(tool));
}

TEST_F(NavigationMapToolTest, SmallGroupsGoAndStackedFloorsBothGetNodes)
{
    // 49 nodes on the lower floor, 50 on the upper, far enough above for the spheres
    this->AddMesh({Grid(1, 7, 1, 7, 1.0f), Grid(1, 10, 1, 5, 4.0f)});
    const struct
    {
        int minNodeCount;
        int numNodes;
        int numSegments;
    } cases[] = {
        {50, 50, 1},   // the default: the group of 49 goes
        {49, 99, 2},
        {51, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.minNodeCount);
        Ptr<NavigationMapTool> tool = this->Run(Flat(0, c.minNodeCount));
        ASSERT_TRUE(tool.isvalid());
        const Navigation::Map* map = tool->GetNavMap();
        EXPECT_EQ(c.numNodes, map->GetNumNodes());
        EXPECT_EQ(c.numSegments, map->GetSegments().Size());
        if (50 == c.minNodeCount)
        {
            for (int i = 0; i < map->GetNumNodes(); i++)
            {
                EXPECT_NEAR(4.0f, map->GetNode(i).position.y, 1e-4f);
            }
        }
    }
}

TEST_F(NavigationMapToolTest, ANoGoVolumeHidesTheFloorsInsideItAndTheFloorItStandsOn)
{
    // area 0: floors at 7, 3 and 0.5 with a no-go volume from 5 to 10 around the floor at 7;
    // area 1: the same with the volume open below (only its top); area 2: no volume
    std::vector<Rect> floors, noGo;
    for (int area = 0; area < 3; area++)
    {
        const int x0 = 1 + 10 * area;
        for (float y : {7.0f, 3.0f, 0.5f})
        {
            floors.push_back(Grid(x0, x0 + 2, 1, 3, y));
        }
        if (area < 2)
        {
            noGo.push_back(Grid(x0, x0 + 2, 1, 3, 10.0f));
        }
        if (0 == area)
        {
            noGo.push_back(Grid(x0, x0 + 2, 1, 3, 5.0f));
        }
    }
    this->AddMesh(floors);
    this->AddMesh(noGo, "NoGoArea");

    Ptr<NavigationMapTool> tool = this->Run(Flat(0, 1));
    ASSERT_TRUE(tool.isvalid());
    std::map<std::pair<int, int>, int> count;   // (area, height in tenths) -> nodes
    const Navigation::Map* map = tool->GetNavMap();
    for (int i = 0; i < map->GetNumNodes(); i++)
    {
        const vector3& p = map->GetNode(i).position;
        count[{int(p.x) / 10, int(std::lround(p.y * 10.0f))}]++;
    }
    const std::map<std::pair<int, int>, int> expected = {
        {{0, 5}, 9},
        {{2, 5}, 9},
        {{2, 30}, 9},
        {{2, 70}, 9},
    };
    EXPECT_EQ(expected, count);
}

TEST_F(NavigationMapToolTest, ASteepLinkBetweenTwoFlatFloorsIsACliff)
{
    // two narrow strips per case, one grid step apart in x, the second raised by rise
    const struct
    {
        float rise;
        float tiltDegrees;
        bool linked;
    } cases[] = {
        {0.9f, 0.0f, false},    // 42 degrees between flat floors: a cliff
        {0.9f, 15.0f, true},    // the same on tilted ground: a ramp
        {0.78f, 0.0f, true},    // 38 degrees: below the cliff angle
        {1.1f, 15.0f, false},   // 48 degrees: steeper than maxConnectSlope 45
    };
    std::vector<Rect> strips;
    for (int i = 0; i < int(std::size(cases)); i++)
    {
        const float x = 1.0f + 10.0f * float(i);
        strips.push_back(Rect{x - 0.2f, x + 0.2f, 0.8f, 1.2f, 1.0f, cases[i].tiltDegrees});
        strips.push_back(Rect{x + 0.85f, x + 1.15f, 0.8f, 1.2f, 1.0f + cases[i].rise, cases[i].tiltDegrees});
    }
    this->AddMesh(strips);

    // pairs that stay unlinked are too small a group to keep
    Ptr<NavigationMapTool> tool = this->Run(Flat(0, 2));
    ASSERT_TRUE(tool.isvalid());
    EXPECT_TRUE(ResultValid(tool));
    std::set<int> linked;
    const Navigation::Map* map = tool->GetNavMap();
    for (int i = 0; i < map->GetNumNodes(); i++)
    {
        linked.insert(int(map->GetNode(i).position.x) / 10);
    }
    for (int i = 0; i < int(std::size(cases)); i++)
    {
        SCOPED_TRACE(testing::Message() << cases[i].rise << " " << cases[i].tiltDegrees);
        EXPECT_EQ(cases[i].linked, linked.count(i) == 1);
    }
    EXPECT_EQ(4, map->GetNumNodes());
}

TEST_F(NavigationMapToolTest, ThePassesRunInOrderWithOneReducePassPerStep)
{
    const struct
    {
        int numReduceSteps;
        std::vector<std::string> names;
    } cases[] = {
        {0, {"ScanningPass", "ConnectingPass", "SegmentingPass", "DeletePass", "CleanupPass"}},
        {2, {"ScanningPass", "ConnectingPass", "ReducePass", "ReducePass", "SegmentingPass", "DeletePass",
             "CleanupPass"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.numReduceSteps);
        Ptr<NavigationMapTool> tool = NavigationMapTool::Create();
        EXPECT_EQ("Uninitialized", std::string(tool->GetStatusText().Get()));
        EXPECT_EQ(0.0f, tool->GetProgress());
        ASSERT_TRUE(tool->Setup(Flat(c.numReduceSteps, 1)));
        std::vector<std::string> names;
        const Util::NavMapPass* pass = tool->GetCurrentPass();
        for (int i = 0; i < tool->GetPasses().Size(); i++)
        {
            // the chain runs through next in the order of the list
            EXPECT_EQ(pass, tool->GetPasses()[i].get_unsafe());
            names.push_back(tool->GetPasses()[i]->GetRtti()->GetName().Get());
            if (names.back() == "ReducePass")
            {
                EXPECT_EQ(int(names.size()) - 3,
                          static_cast<const Util::ReducePass*>(tool->GetPasses()[i].get_unsafe())->GetRank());
            }
            pass = pass->GetNext();
        }
        EXPECT_EQ(nullptr, pass);
        EXPECT_EQ(c.names, names);
    }
}

TEST_F(NavigationMapToolTest, EachStepReportsTheRunningPassAndItsCounters)
{
    this->AddMesh({Grid(1, 7, 1, 7, 1.0f)});
    Ptr<NavigationMapTool> tool = NavigationMapTool::Create();
    ASSERT_TRUE(tool->Setup(Flat(1, 1)));
    std::vector<std::string> texts = {tool->GetStatusText().Get()};
    bool done = false;
    while (!done)
    {
        done = tool->Step();
        texts.push_back(tool->GetStatusText().Get());
    }
    // each pass of this small map completes in one slice
    const std::vector<std::string> expected = {
        "Scanning. Found nodes: 0.",
        "Connecting node 0. Num neighbors: -1",
        "Reducing node 0.",
        "Segmenting node 0. Num segments: 0",
        "Deleting small segments. Num segments: 1",
        "Cleanup",
        "Finished",
    };
    EXPECT_EQ(expected, texts);
    EXPECT_EQ(0.0f, tool->GetProgress());
}

TEST_F(NavigationMapToolTest, APassStopsAfterItsSliceAndReportsWhereItStands)
{
    // 41 grid points a row (x 0..40), the first row off the floor
    this->AddMesh({Grid(1, 40, 1, 40, 1.0f)});
    Ptr<NavigationMapTool> tool = NavigationMapTool::Create();
    ASSERT_TRUE(tool->Setup(Flat(0, 1)));

    // 1001 grid points: 24 rows of 41 and 17 points of the next row, whose first is off the floor
    EXPECT_FALSE(tool->Step());
    EXPECT_EQ("Scanning. Found nodes: 936.", std::string(tool->GetStatusText().Get()));
    const float w = 40.5f;
    EXPECT_NEAR((w * 24.0f + 17.0f) / (w * w), tool->GetProgress(), 1e-4f);

    // the rest of the grid, then 501 nodes linked; the last one lies inside the floor
    EXPECT_FALSE(tool->Step());
    EXPECT_EQ("Connecting node 0. Num neighbors: -1", std::string(tool->GetStatusText().Get()));
    EXPECT_FALSE(tool->Step());
    EXPECT_EQ("Connecting node 501. Num neighbors: 8", std::string(tool->GetStatusText().Get()));
    EXPECT_NEAR(501.0f / 1600.0f, tool->GetProgress(), 1e-5f);
}

TEST_F(NavigationMapToolTest, ADroppedUnfinishedToolLeavesNoWorkNodesBehind)
{
    this->AddMesh({Grid(1, 7, 1, 7, 1.0f)});
    Ptr<NavigationMapTool> tool = NavigationMapTool::Create();
    ASSERT_TRUE(tool->Setup(Flat(1, 1)));
    EXPECT_FALSE(tool->Step());
    EXPECT_EQ(49u, tool->GetWorkMap()->GetNumNodes());
    // the work map's list would assert on nodes left in it
    tool = nullptr;
}

TEST_F(NavigationMapToolTest, SettingsOutOfTheirLimitsAreRefused)
{
    const struct
    {
        const char* rule;
        void (*breakIt)(NavMapSettings&);
    } cases[] = {
        {"stepSize > 0", [](NavMapSettings& s) { s.stepSize = 0.0f; }},
        {"stepSize > 0", [](NavMapSettings& s) { s.stepSize = std::nanf(""); }},
        {"radius > 0.1", [](NavMapSettings& s) { s.radius = 0.1f; }},
        {"groundClearance >= 0", [](NavMapSettings& s) { s.groundClearance = -0.01f; }},
        {"maxNodeSlope >= 0", [](NavMapSettings& s) { s.maxNodeSlope = -1.0f; }},
        {"maxLinkDist > 0.1", [](NavMapSettings& s) { s.maxLinkDist = 0.1f; }},
        {"maxConnectSlope >= 0", [](NavMapSettings& s) { s.maxConnectSlope = -1.0f; }},
        {"minNodeCount > 0", [](NavMapSettings& s) { s.minNodeCount = 0; }},
        {"numReduceSteps 0..2", [](NavMapSettings& s) { s.numReduceSteps = 3; }},
        {"numReduceSteps 0..2", [](NavMapSettings& s) { s.numReduceSteps = -1; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rule);
        NavMapSettings s;
        c.breakIt(s);
        this->log.text.clear();
        Ptr<NavigationMapTool> tool = NavigationMapTool::Create();
        EXPECT_FALSE(tool->Setup(s));
        EXPECT_TRUE(this->log.Contains(c.rule)) << this->log.text;
        EXPECT_EQ("Uninitialized", std::string(tool->GetStatusText().Get()));
        EXPECT_EQ(nullptr, tool->GetNavMap());
        // nothing to run
        EXPECT_TRUE(tool->Step());
        // the same tool takes good settings afterwards
        EXPECT_TRUE(tool->Setup(NavMapSettings()));
    }
}

TEST_F(NavigationMapToolTest, ContractViolationsStopTheProgram)
{
    auto rankTwo = []() {
        Ptr<Util::ReducePass> pass = Util::ReducePass::Create();
        pass->SetRank(2);
    };
    EXPECT_ENGINE_DEATH(rankTwo(), testenv::AssertionRegex("rank >= 0 && rank < 2", "util/reducepass.cc"));

    auto withoutLevel = [this]() {
        Ptr<NavigationMapTool> tool = NavigationMapTool::Create();
        tool->Setup(NavMapSettings());
        this->server->SetLevel(nullptr);
        tool->Step();
    };
    EXPECT_ENGINE_DEATH(withoutLevel(), testenv::AssertionRegex("0 != physicsLevel", "util/scanningpass.cc"));
}
