// The path finder: the points a finished search gives (straight lines off the map, the target
// alone when it cannot be reached, the thinned way along a line), slicing, the order of equal
// costs, blockaded nodes, and target changes.
#include "navigation/pathfinder.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "navigation/map.h"
#include "navigation/path3d.h"
#include "navigationfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using Navigation::Map;
using Navigation::Path3D;
using Navigation::PathFinder;

namespace
{
class PathFinderTest : public navtest::NavigationTest
{
protected:
    // a search run to its end in one call
    static Ptr<PathFinder> Search(Map* map, const vector3& start, const vector3& target)
    {
        Ptr<PathFinder> finder = PathFinder::Create();
        finder->StartSearch(map, start, target);
        if (PathFinder::Searching == finder->GetState())
        {
            finder->FindPath(1000000);
        }
        return finder;
    }

    static std::vector<vector3> Points(const Path3D* path)
    {
        return std::vector<vector3>(path->GetPoints().Begin(), path->GetPoints().End());
    }

    static void ExpectPoints(const std::vector<vector3>& expected, const Path3D* path)
    {
        ASSERT_TRUE(path->IsCompleted());
        const std::vector<vector3> points = Points(path);
        ASSERT_EQ(expected.size(), points.size());
        for (size_t i = 0; i < points.size(); i++)
        {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(expected[i].x, points[i].x);
            EXPECT_FLOAT_EQ(expected[i].y, points[i].y);
            EXPECT_FLOAT_EQ(expected[i].z, points[i].z);
        }
    }
};
}

TEST_F(PathFinderTest, TheNineNodeLineIsThinnedToItsEnds)
{
    Ptr<Map> map = navtest::MakeLine(9);
    const vector3 target(8.2f, 0.0f, 0.1f);
    Ptr<PathFinder> finder = Search(map, vector3(-0.3f, 0.0f, 0.0f), target);
    EXPECT_EQ(PathFinder::Finished, finder->GetState());
    ExpectPoints({ vector3(0, 0, 0), vector3(8, 0, 0), target }, finder->GetPath());
    EXPECT_FLOAT_EQ(target.x, finder->GetPath()->GetTarget().x);
}

TEST_F(PathFinderTest, StartAndTargetAtOneNodeGiveThatNodeAndTheTarget)
{
    Ptr<Map> map = navtest::MakeLine(3);
    const vector3 target(1.2f, 0, 0.5f);
    Ptr<PathFinder> finder = Search(map, vector3(0.9f, 0, 0), target);
    ExpectPoints({ vector3(1, 0, 0), target }, finder->GetPath());
}

TEST_F(PathFinderTest, PointsOffTheMapGiveTheStraightLineAtOnce)
{
    Ptr<Map> map = navtest::MakeLine(3);
    struct Case
    {
        vector3 start;
        vector3 target;
    };
    for (const Case& c : { Case{ vector3(-3.0f, 0, 0), vector3(2, 0, 0) }, Case{ vector3(0, 0, 0), vector3(2, 0, 3.0f) } })
    {
        Ptr<PathFinder> finder = PathFinder::Create();
        finder->StartSearch(map, c.start, c.target);
        EXPECT_EQ(PathFinder::Finished, finder->GetState());
        ExpectPoints({ c.start, c.target }, finder->GetPath());
    }
}

TEST_F(PathFinderTest, ATargetReachableOnlyThroughADisabledNodeGivesTheTargetAlone)
{
    Ptr<Map> map = navtest::MakeLine(5);
    map->SetNodeEnabled(2, false);
    const vector3 target(4, 0, 0.5f);
    Ptr<PathFinder> finder = Search(map, vector3(0, 0, 0), target);
    EXPECT_EQ(PathFinder::Finished, finder->GetState());
    ExpectPoints({ target }, finder->GetPath());

    // a disabled start or target node is not left or entered either
    for (int blocked : { 0, 4 })
    {
        SCOPED_TRACE(blocked);
        Ptr<Map> line = navtest::MakeLine(5);
        line->SetNodeEnabled(blocked, false);
        ExpectPoints({ target }, Search(line, vector3(0, 0, 0), target)->GetPath());
    }
}

TEST_F(PathFinderTest, TheWayGoesRoundDisabledNodes)
{
    // a 9 x 9 grid with a wall at x = 4 open only at z = 8
    Ptr<Map> map = navtest::MakeGrid(9);
    for (int z = 0; z < 8; z++)
    {
        map->SetNodeEnabled(z * 9 + 4, false);
    }
    const vector3 target(8, 0, 0);
    Ptr<PathFinder> finder = Search(map, vector3(0, 0, 0), target);
    const std::vector<vector3> points = Points(finder->GetPath());
    ASSERT_GE(points.size(), 3u);
    bool throughGap = false;
    for (const vector3& p : points)
    {
        throughGap = throughGap || (p.z > 7.0f && p.x > 3.0f && p.x < 5.0f);
    }
    EXPECT_TRUE(throughGap);
    EXPECT_FLOAT_EQ(0.0f, points.front().x);
    EXPECT_FLOAT_EQ(target.x, points.back().x);
}

TEST_F(PathFinderTest, ASlicedSearchEqualsAnUnslicedOne)
{
    Ptr<Map> map = navtest::MakeGrid(20);
    for (int z = 2; z < 20; z++)
    {
        map->SetNodeEnabled(z * 20 + 10, false);
    }
    for (int x = 3; x < 18; x++)
    {
        map->SetNodeEnabled(5 * 20 + x, false);
    }
    const vector3 start(1, 0, 18);
    const vector3 target(17.5f, 0, 12.2f);
    Ptr<PathFinder> whole = Search(map, start, target);

    Ptr<PathFinder> sliced = PathFinder::Create();
    sliced->StartSearch(map, start, target);
    int calls = 0;
    while (PathFinder::Searching == sliced->GetState())
    {
        EXPECT_EQ(0, sliced->GetPath()->CountSegments());
        EXPECT_FALSE(sliced->GetPath()->IsCompleted());
        sliced->FindPath(7);
        calls++;
    }
    EXPECT_GT(calls, 10);
    const std::vector<vector3> expected = Points(whole->GetPath());
    ASSERT_GE(expected.size(), 4u);
    ExpectPoints(expected, sliced->GetPath());
}

// Two ways of equal cost through A and B: the one whose node was queued first is taken.
TEST_F(PathFinderTest, EqualCostsLeaveTheQueueFirstInFirstOut)
{
    const vector3 s(0, 0, 0), a(1, 0, 1), b(1, 0, -1), t(2, 0, 0);
    struct Case
    {
        std::vector<std::pair<int, int>> links;   // s's links in this order
        vector3 via;
    };
    const std::vector<Case> cases = {
        { { { 0, 1 }, { 0, 2 }, { 1, 3 }, { 2, 3 } }, a },
        { { { 0, 2 }, { 0, 1 }, { 1, 3 }, { 2, 3 } }, b },
    };
    for (const Case& c : cases)
    {
        Ptr<Map> map = navtest::MakeMap({ s, a, b, t }, c.links);
        const std::vector<vector3> points = Points(Search(map, s, t)->GetPath());
        // start, midpoint, the middle node, midpoint, target node, target point
        ASSERT_EQ(6u, points.size());
        EXPECT_FLOAT_EQ(c.via.z, points[2].z);
    }
}

// A node whose cost drops is queued anew: it goes behind a node that was queued after its first
// entry but before the drop, when both end up with the same total cost. Here X is first queued
// from A (the long way), Y from B, then X again from W at the cost of Y; X and Y mirror each
// other across the line to the target, so their totals are equal, and whichever leaves first
// leads the way to G.
TEST_F(PathFinderTest, ANodeQueuedAgainGoesBehindEqualCostsQueuedBefore)
{
    const vector3 s(0, 0, 0), a(4, 0, 0), b(3, 0, -4), w(3, 0, 4), x(6, 0, 8), y(6, 0, -8), g(12, 0, 0);
    // S's links in the order A, B, W; then A-X, B-Y, W-X, X-G, Y-G
    Ptr<Map> map = navtest::MakeMap({ s, a, b, w, x, y, g },
                                    { { 0, 1 }, { 0, 2 }, { 0, 3 }, { 1, 4 }, { 2, 5 }, { 3, 4 }, { 4, 6 }, { 5, 6 } });
    const std::vector<vector3> points = Points(Search(map, s, g)->GetPath());
    // S, midpoint, Y (B lies on the line S-Y and is dropped), midpoint, G, the target point
    ASSERT_EQ(6u, points.size());
    EXPECT_FLOAT_EQ(y.x, points[2].x);
    EXPECT_FLOAT_EQ(y.z, points[2].z);
}

TEST_F(PathFinderTest, UpdateTargetOffTheMapGivesStartAndTheNewTarget)
{
    Ptr<Map> map = navtest::MakeGrid(20);
    const vector3 start(0.2f, 0, 0.1f);
    Ptr<PathFinder> finder = PathFinder::Create();
    finder->StartSearch(map, start, vector3(19, 0, 19));
    finder->FindPath(3);
    ASSERT_EQ(PathFinder::Searching, finder->GetState());
    const vector3 away(40, 0, 40);
    finder->UpdateTarget(away);
    EXPECT_EQ(PathFinder::Finished, finder->GetState());
    ExpectPoints({ start, away }, finder->GetPath());
    EXPECT_FLOAT_EQ(40.0f, finder->GetPath()->GetTarget().x);
}

TEST_F(PathFinderTest, UpdateTargetOnTheMapGoesOnToTheNewTarget)
{
    Ptr<Map> map = navtest::MakeGrid(20);
    Ptr<PathFinder> finder = PathFinder::Create();
    finder->StartSearch(map, vector3(0, 0, 0), vector3(19, 0, 19));
    finder->FindPath(5);
    ASSERT_EQ(PathFinder::Searching, finder->GetState());
    const vector3 moved(0.1f, 0, 15.2f);
    finder->UpdateTarget(moved);
    EXPECT_FLOAT_EQ(15.2f, finder->GetPath()->GetTarget().z);
    while (PathFinder::Searching == finder->GetState())
    {
        finder->FindPath(10);
    }
    const std::vector<vector3> points = Points(finder->GetPath());
    ASSERT_GE(points.size(), 3u);
    EXPECT_FLOAT_EQ(0.0f, points.front().z);
    // the target node, then the exact target point
    EXPECT_FLOAT_EQ(15.0f, points[points.size() - 2].z);
    EXPECT_FLOAT_EQ(15.2f, points.back().z);
}

TEST_F(PathFinderTest, CallsInTheWrongStateAreProgrammingErrors)
{
    Ptr<Map> map = navtest::MakeLine(3);
    Ptr<PathFinder> fresh = PathFinder::Create();
    EXPECT_ENGINE_DEATH(fresh->FindPath(10), "Searching == this->state");
    Ptr<PathFinder> done = Search(map, vector3(0, 0, 0), vector3(2, 0, 0));
    EXPECT_ENGINE_DEATH(done->StartSearch(map, vector3(0, 0, 0), vector3(2, 0, 0)), "Invalid == this->state");
    Ptr<Map> empty = Map::Create();
    EXPECT_ENGINE_DEATH(PathFinder::Create()->StartSearch(empty, vector3(0, 0, 0), vector3(1, 0, 0)),
                        "IsEmpty");
}

TEST_F(PathFinderTest, TheEstimateTermsKeepTheirConstants)
{
    // the diagonal weight is the float one step above the nearest float to sqrt(2)
    EXPECT_EQ(1.4142137f * 2.0f + 1.0f, PathFinder::OctileDistance(3.0f, 2.0f));
    EXPECT_FLOAT_EQ(0.01f * 4.0f, PathFinder::TieBreak(vector3(1, 5, 0), vector3(0, 0, 4), vector3(0, 0, 0)));
    const vector3 mid = PathFinder::Midpoint(vector3(0, 0, 0), vector3(1, 0, 0), vector3(2, 0, 1), vector3(3, 0, 1));
    EXPECT_FLOAT_EQ((9.0f + 18.0f - 3.0f) / 16.0f, mid.x);
    EXPECT_FLOAT_EQ((9.0f - 1.0f) / 16.0f, mid.z);
    EXPECT_FLOAT_EQ(5.0f, PathFinder::NodeDistance(vector3(0, 100, 0), vector3(3, -7, 4)));
}

// The ways found across a grid full of equal-cost alternatives, pinned node by node: the order in
// which equal total costs leave the open list (first queued first, and a node whose cost drops
// queues anew behind the others of its total) decides every one of them, so a faster open list
// that broke that order anywhere changes some of these ways.
TEST_F(PathFinderTest, WaysAcrossAGridOfEqualCostsKeepTheirNodes)
{
    const int side = 24;
    Ptr<Map> map = navtest::MakeGrid(side);
    for (int z = 0; z < 18; z++)
    {
        map->SetNodeEnabled(z * side + 8, false);
    }
    for (int z = 6; z < side; z++)
    {
        map->SetNodeEnabled(z * side + 16, false);
    }
    for (int x = 10; x < 15; x++)
    {
        map->SetNodeEnabled(12 * side + x, false);
    }
    struct Case
    {
        vector3 start;
        vector3 target;
        std::vector<std::pair<int, int>> way;   // (x, z) of the way's nodes in walking order
    };
    const std::vector<Case> cases = {
        { vector3(0, 0, 0), vector3(23, 0, 23),
          { { 0, 0 }, { 1, 1 }, { 1, 2 }, { 1, 8 }, { 7, 14 }, { 7, 16 }, { 7, 17 }, { 8, 18 }, { 9, 17 },
            { 9, 12 }, { 11, 10 }, { 16, 5 }, { 17, 6 }, { 17, 8 }, { 17, 17 }, { 18, 18 }, { 23, 23 } } },
        { vector3(2, 0, 3), vector3(20, 0, 1),
          { { 2, 3 }, { 3, 4 }, { 3, 6 }, { 3, 11 }, { 4, 12 }, { 8, 18 }, { 9, 17 }, { 9, 12 }, { 11, 10 },
            { 20, 1 } } },
        { vector3(1, 0, 22), vector3(12, 0, 0),
          { { 1, 22 }, { 3, 20 }, { 4, 19 }, { 5, 19 }, { 7, 19 }, { 9, 17 }, { 9, 15 }, { 9, 6 }, { 12, 0 } } },
        { vector3(12, 0, 14), vector3(12, 0, 10),
          { { 12, 14 }, { 9, 12 }, { 11, 10 }, { 12, 10 } } },
        { vector3(4, 0, 10), vector3(22, 0, 12),
          { { 4, 10 }, { 5, 11 }, { 7, 13 }, { 7, 15 }, { 7, 17 }, { 8, 18 }, { 9, 17 }, { 9, 12 }, { 10, 11 },
            { 16, 5 }, { 22, 12 } } },
        { vector3(23, 0, 0), vector3(0, 0, 23),
          { { 23, 0 }, { 14, 7 }, { 9, 12 }, { 9, 17 }, { 8, 18 }, { 7, 18 }, { 5, 18 }, { 0, 23 } } },
        { vector3(10, 0, 0), vector3(14, 0, 23),
          { { 10, 0 }, { 11, 8 }, { 13, 10 }, { 15, 12 }, { 14, 13 }, { 14, 14 }, { 14, 23 } } },
        { vector3(20, 0, 20), vector3(9, 0, 5),
          { { 20, 20 }, { 19, 19 }, { 19, 17 }, { 19, 12 }, { 18, 11 }, { 17, 10 }, { 17, 6 }, { 16, 5 }, { 14, 5 },
            { 9, 5 } } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "from " << c.start.x << ", " << c.start.z);
        const std::vector<vector3> points = Points(Search(map, c.start, c.target)->GetPath());
        // node, midpoint, node, ..., node, target point; no midpoints between two nodes
        const size_t numWayPoints = points.size() - 1;
        const size_t step = numWayPoints > 2 ? 2 : 1;
        std::vector<std::pair<int, int>> way;
        for (size_t i = 0; i < numWayPoints; i += step)
        {
            way.push_back({ int(points[i].x), int(points[i].z) });
        }
        EXPECT_EQ(c.way, way);
    }
}
